#include "platform/x11/XScreenCapture.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>

#include "platform/x11/XErrorTrap.h"

namespace nebulo::platform::x11 {
namespace {

// Position and width of a channel mask, for scaling any TrueColor channel to 8 bits.
struct Channel {
    int shift = 0;
    unsigned long maxValue = 0;
    explicit Channel(unsigned long mask) {
        if (mask == 0) return;
        shift = std::countr_zero(mask);
        maxValue = mask >> shift;
    }
    std::uint32_t to8Bit(unsigned long pixel, unsigned long mask) const {
        if (maxValue == 0) return 0;
        const unsigned long value = (pixel & mask) >> shift;
        if (maxValue == 0xFF) return static_cast<std::uint32_t>(value);
        return static_cast<std::uint32_t>((value * 255 + maxValue / 2) / maxValue);
    }
};

int hostByteOrder() {
    return std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
}

}  // namespace

namespace {

bool isHostOrder32BitRgb(const XImage& source) {
    return source.bits_per_pixel == 32 && source.red_mask == 0xFF0000 &&
           source.green_mask == 0xFF00 && source.blue_mask == 0xFF &&
           source.byte_order == hostByteOrder();
}

const std::uint32_t* rowOf(const XImage& source, int y) {
    return reinterpret_cast<const std::uint32_t*>(
        source.data + static_cast<std::ptrdiff_t>(y) * source.bytes_per_line);
}

// Copies pixels, clearing the byte above the colour channels (padding, or alpha on some
// servers). Sixteen bytes at a time where SSE2 is there: this runs over every captured pixel.
void copyClearingPadding(std::uint32_t* target, const std::uint32_t* source, int count) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i channels = _mm_set1_epi32(0x00FFFFFF);
    for (; x + 4 <= count; x += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + x), _mm_and_si128(pixels, channels));
    }
#endif
    for (; x < count; ++x) target[x] = source[x] & 0x00FFFFFFu;
}

// Any TrueColor layout: Xlib reads the pixel, the masks say where the channels are.
std::uint32_t convertedPixel(const XImage& source, int x, int y) {
    const Channel red(source.red_mask);
    const Channel green(source.green_mask);
    const Channel blue(source.blue_mask);
    const unsigned long pixel = XGetPixel(const_cast<XImage*>(&source), x, y);
    return rgb(red.to8Bit(pixel, source.red_mask), green.to8Bit(pixel, source.green_mask),
               blue.to8Bit(pixel, source.blue_mask));
}

}  // namespace

void convertXImage(const XImage& source, Image& out, int destX, int destY) {
    const int width = std::min(source.width, out.width - destX);
    const int height = std::min(source.height, out.height - destY);
    if (width <= 0 || height <= 0 || destX < 0 || destY < 0) return;
    const bool fast = isHostOrder32BitRgb(source);
    for (int y = 0; y < height; ++y) {
        std::uint32_t* target = out.row(destY + y) + destX;
        if (fast) {
            copyClearingPadding(target, rowOf(source, y), width);
        } else {
            for (int x = 0; x < width; ++x) target[x] = convertedPixel(source, x, y);
        }
    }
}

Image imageFromXImage(const XImage& source) {
    Image out(source.width, source.height, 0);
    convertXImage(source, out, 0, 0);
    return out;
}

XScreenCapture::XScreenCapture(Display* display, Method preferred)
    : display_(display),
      root_(DefaultRootWindow(display)),
      visual_(DefaultVisual(display, DefaultScreen(display))),
      depth_(DefaultDepth(display, DefaultScreen(display))) {
    for (Segment* segment : {&copySegment_, &viewSegment_}) {
        segment->info.shmid = -1;
        segment->info.shmaddr = nullptr;
    }
    sharedMemoryUsable_ = preferred == Method::SharedMemory && XShmQueryExtension(display_);
}

XScreenCapture::~XScreenCapture() {
    releaseSegment(copySegment_);
    releaseSegment(viewSegment_);
}

bool XScreenCapture::ensureSegment(Segment& segment, std::size_t bytes) {
    if (segment.attached && segment.bytes >= bytes) return true;
    releaseSegment(segment);
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0) return false;
    void* address = shmat(id, nullptr, 0);
    if (address == reinterpret_cast<void*>(-1)) {
        shmctl(id, IPC_RMID, nullptr);
        return false;
    }
    segment.info.shmid = id;
    segment.info.shmaddr = static_cast<char*>(address);
    segment.info.readOnly = False;
    XErrorTrap trap(display_);
    const Bool attached = XShmAttach(display_, &segment.info);
    const bool failed = trap.failed();  // syncs: the server has attached (or refused) now
    // Marked for removal at once: the segment disappears when both sides detach, even if
    // this process ends abruptly.
    shmctl(id, IPC_RMID, nullptr);
    if (!attached || failed) {
        shmdt(segment.info.shmaddr);
        segment.info.shmaddr = nullptr;
        segment.info.shmid = -1;
        return false;
    }
    segment.attached = true;
    segment.bytes = bytes;
    return true;
}

void XScreenCapture::releaseSegment(Segment& segment) {
    if (segment.attached) {
        XErrorTrap trap(display_);
        XShmDetach(display_, &segment.info);
        trap.failed();  // the server lets go before the memory does
        segment.attached = false;
    }
    if (segment.info.shmaddr != nullptr) shmdt(segment.info.shmaddr);
    segment.info.shmaddr = nullptr;
    segment.info.shmid = -1;
    segment.bytes = 0;
}

namespace {

// Owners of the XImage structures: a plain one owns its pixels; a shared-memory one points
// into our segment, which must not be freed with it.
struct XImageDeleter {
    void operator()(XImage* image) const {
        if (image != nullptr) XDestroyImage(image);
    }
};
struct SharedXImageDeleter {
    void operator()(XImage* image) const {
        if (image == nullptr) return;
        image->data = nullptr;
        XDestroyImage(image);
    }
};

}  // namespace

bool XScreenCapture::captureShared(Segment& segment, const OnScreen& rect, const ImageUser& use) {
    std::unique_ptr<XImage, SharedXImageDeleter> image(XShmCreateImage(
        display_, visual_, static_cast<unsigned>(depth_), ZPixmap, nullptr, &segment.info,
        static_cast<unsigned>(rect.width), static_cast<unsigned>(rect.height)));
    if (image == nullptr) return false;
    const std::size_t bytes =
        static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(rect.height);
    if (!ensureSegment(segment, bytes)) {
        // A segment that cannot be made or attached will not work next time either.
        sharedMemoryUsable_ = false;
        return false;
    }
    image->data = segment.info.shmaddr;
    XErrorTrap trap(display_);
    if (XShmGetImage(display_, root_, image.get(), rect.x, rect.y, AllPlanes) == 0 ||
        trap.failedWithoutSync()) {
        return false;
    }
    use(*image);
    return true;
}

bool XScreenCapture::capturePlain(const OnScreen& rect, const ImageUser& use) {
    XErrorTrap trap(display_);
    std::unique_ptr<XImage, XImageDeleter> image(
        XGetImage(display_, root_, rect.x, rect.y, static_cast<unsigned>(rect.width),
                  static_cast<unsigned>(rect.height), AllPlanes, ZPixmap));
    if (image == nullptr || trap.failedWithoutSync()) return false;
    use(*image);
    return true;
}

XScreenCapture::OnScreen XScreenCapture::onScreenPart(Point topLeft, Size size) {
    XWindowAttributes rootAttributes{};
    {
        XErrorTrap trap(display_);
        if (XGetWindowAttributes(display_, root_, &rootAttributes) == 0) return {};
    }
    const long left = std::max<long>(topLeft.x, 0);
    const long top = std::max<long>(topLeft.y, 0);
    const long right = std::min<long>(static_cast<long>(topLeft.x) + size.width, rootAttributes.width);
    const long bottom =
        std::min<long>(static_cast<long>(topLeft.y) + size.height, rootAttributes.height);
    if (right <= left || bottom <= top) return {};
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top)};
}

Image XScreenCapture::capture(Point topLeft, Size size) {
    if (size.isEmpty()) return Image();
    const OnScreen rect = onScreenPart(topLeft, size);
    if (rect.isEmpty()) return Image(size.width, size.height, 0);
    const bool wholeOnScreen = rect.width == size.width && rect.height == size.height;

    Image out;
    const ImageUser use = [&](const XImage& image) {
        if (wholeOnScreen) {
            out = imageFromXImage(image);
        } else {
            out = Image(size.width, size.height, 0);  // black where the screen ends
            convertXImage(image, out, rect.x - topLeft.x, rect.y - topLeft.y);
        }
    };
    if (sharedMemoryUsable_ && captureShared(copySegment_, rect, use)) return out;
    if (!capturePlain(rect, use)) return Image(size.width, size.height, 0);
    return out;
}

ImageView XScreenCapture::captureView(Point topLeft, Size size, Image& storage) {
    storage = Image();
    if (size.isEmpty()) return {};
    // Checked against the screen size the connection knows, without a round trip: should the
    // screen have shrunk since, the server refuses the request and the checked capture follows.
    const int screen = DefaultScreen(display_);
    const bool onScreen = topLeft.x >= 0 && topLeft.y >= 0 &&
                          static_cast<long>(topLeft.x) + size.width <= DisplayWidth(display_, screen) &&
                          static_cast<long>(topLeft.y) + size.height <= DisplayHeight(display_, screen);
    if (sharedMemoryUsable_ && onScreen) {
        ImageView view;
        bool viewable = false;
        const ImageUser use = [&](const XImage& image) {
            viewable = isHostOrder32BitRgb(image);
            if (viewable) {
                view = ImageView{rowOf(image, 0), image.width, image.height, image.bytes_per_line / 4};
            } else {
                storage = imageFromXImage(image);
            }
        };
        if (captureShared(viewSegment_, OnScreen{topLeft.x, topLeft.y, size.width, size.height}, use)) {
            return viewable ? view : ViewOf(storage);
        }
    }
    storage = capture(topLeft, size);
    return ViewOf(storage);
}

}  // namespace nebulo::platform::x11
