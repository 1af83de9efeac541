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
    segment_.shmid = -1;
    segment_.shmaddr = nullptr;
    sharedMemoryUsable_ = preferred == Method::SharedMemory && XShmQueryExtension(display_);
}

XScreenCapture::~XScreenCapture() { releaseSegment(); }

bool XScreenCapture::ensureSegment(std::size_t bytes) {
    if (segmentAttached_ && segmentBytes_ >= bytes) return true;
    releaseSegment();
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0) return false;
    void* address = shmat(id, nullptr, 0);
    if (address == reinterpret_cast<void*>(-1)) {
        shmctl(id, IPC_RMID, nullptr);
        return false;
    }
    segment_.shmid = id;
    segment_.shmaddr = static_cast<char*>(address);
    segment_.readOnly = False;
    XErrorTrap trap(display_);
    const Bool attached = XShmAttach(display_, &segment_);
    const bool failed = trap.failed();  // syncs: the server has attached (or refused) now
    // Marked for removal at once: the segment disappears when both sides detach, even if
    // this process ends abruptly.
    shmctl(id, IPC_RMID, nullptr);
    if (!attached || failed) {
        shmdt(segment_.shmaddr);
        segment_.shmaddr = nullptr;
        segment_.shmid = -1;
        return false;
    }
    segmentAttached_ = true;
    segmentBytes_ = bytes;
    return true;
}

void XScreenCapture::releaseSegment() {
    if (segmentAttached_) {
        XErrorTrap trap(display_);
        XShmDetach(display_, &segment_);
        trap.failed();  // the server lets go before the memory does
        segmentAttached_ = false;
    }
    if (segment_.shmaddr != nullptr) shmdt(segment_.shmaddr);
    segment_.shmaddr = nullptr;
    segment_.shmid = -1;
    segmentBytes_ = 0;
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

bool XScreenCapture::captureShared(int x, int y, int width, int height, const ImageUser& use) {
    std::unique_ptr<XImage, SharedXImageDeleter> image(XShmCreateImage(
        display_, visual_, static_cast<unsigned>(depth_), ZPixmap, nullptr, &segment_,
        static_cast<unsigned>(width), static_cast<unsigned>(height)));
    if (image == nullptr) return false;
    const std::size_t bytes =
        static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(height);
    if (!ensureSegment(bytes)) return false;
    image->data = segment_.shmaddr;
    XErrorTrap trap(display_);
    if (XShmGetImage(display_, root_, image.get(), x, y, AllPlanes) == 0 ||
        trap.failedWithoutSync()) {
        return false;
    }
    use(*image);
    return true;
}

bool XScreenCapture::capturePlain(int x, int y, int width, int height, const ImageUser& use) {
    XErrorTrap trap(display_);
    std::unique_ptr<XImage, XImageDeleter> image(
        XGetImage(display_, root_, x, y, static_cast<unsigned>(width),
                  static_cast<unsigned>(height), AllPlanes, ZPixmap));
    if (image == nullptr || trap.failedWithoutSync()) return false;
    use(*image);
    return true;
}

Image XScreenCapture::capture(Point topLeft, Size size) {
    if (size.isEmpty()) return Image();

    // The part of the rectangle that lies on the screen (root coordinates).
    XWindowAttributes rootAttributes{};
    {
        XErrorTrap trap(display_);
        if (XGetWindowAttributes(display_, root_, &rootAttributes) == 0) {
            return Image(size.width, size.height, 0);
        }
    }
    const long left = std::max<long>(topLeft.x, 0);
    const long top = std::max<long>(topLeft.y, 0);
    const long right = std::min<long>(static_cast<long>(topLeft.x) + size.width, rootAttributes.width);
    const long bottom =
        std::min<long>(static_cast<long>(topLeft.y) + size.height, rootAttributes.height);
    if (right <= left || bottom <= top) return Image(size.width, size.height, 0);

    const int x = static_cast<int>(left);
    const int y = static_cast<int>(top);
    const int width = static_cast<int>(right - left);
    const int height = static_cast<int>(bottom - top);
    const int destX = static_cast<int>(left - topLeft.x);
    const int destY = static_cast<int>(top - topLeft.y);
    const bool wholeOnScreen = width == size.width && height == size.height;

    Image out;
    const ImageUser use = [&](const XImage& image) {
        if (wholeOnScreen) {
            out = imageFromXImage(image);
        } else {
            out = Image(size.width, size.height, 0);  // black where the screen ends
            convertXImage(image, out, destX, destY);
        }
    };
    if (sharedMemoryUsable_) {
        if (captureShared(x, y, width, height, use)) return out;
        // A segment that cannot be made or attached will not work next time either.
        if (!segmentAttached_) sharedMemoryUsable_ = false;
    }
    if (!capturePlain(x, y, width, height, use)) return Image(size.width, size.height, 0);
    return out;
}

}  // namespace nebulo::platform::x11
