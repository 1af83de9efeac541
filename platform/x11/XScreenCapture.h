#pragma once
// Screen capture of the root window into an Image (0x00RRGGBB, rows top-down). Uses the
// MIT-SHM extension when the server offers it to this client (shared segments kept between
// calls, grown on demand, released in the destructor) and plain XGetImage otherwise. A view
// capture hands out the shared segment itself, so the server's copy is the only one.

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstddef>
#include <functional>

#include "platform/Geometry.h"
#include "platform/Image.h"

namespace nebulo::platform::x11 {

class XScreenCapture {
public:
    enum class Method { SharedMemory, Plain };

    // preferred: SharedMemory falls back to Plain when the extension is missing or refuses
    // this client (a remote server, for instance).
    XScreenCapture(Display* display, Method preferred);
    ~XScreenCapture();
    XScreenCapture(const XScreenCapture&) = delete;
    XScreenCapture& operator=(const XScreenCapture&) = delete;

    // Pixels of the rectangle at topLeft (screen coordinates) with the given size; the parts
    // off the screen read black. An empty size gives an empty image.
    Image capture(Point topLeft, Size size);
    // The same pixels as a view into a shared segment of its own, valid until the next
    // captureView: no copy on this side. Where that cannot be done (no shared memory, a
    // rectangle reaching off the screen, a pixel layout other than 32-bit host-order RGB) the
    // pixels are captured into `storage` and the view shows it. The byte above the colour
    // channels is whatever the server stores there.
    ImageView captureView(Point topLeft, Size size, Image& storage);
    // The method the next capture will use.
    Method method() const { return sharedMemoryUsable_ ? Method::SharedMemory : Method::Plain; }

private:
    // One shared-memory segment attached to the server.
    struct Segment {
        XShmSegmentInfo info{};
        std::size_t bytes = 0;
        bool attached = false;
    };
    bool ensureSegment(Segment& segment, std::size_t bytes);
    void releaseSegment(Segment& segment);
    // The part of the rectangle on the screen (root coordinates); empty when none is.
    struct OnScreen {
        int x = 0, y = 0, width = 0, height = 0;
        bool isEmpty() const { return width <= 0 || height <= 0; }
    };
    OnScreen onScreenPart(Point topLeft, Size size);
    // Hands the screen rectangle at (x, y) of width x height (root coordinates, wholly on the
    // screen) to `use` as an XImage; false when the server refused.
    using ImageUser = std::function<void(const XImage&)>;
    bool captureShared(Segment& segment, const OnScreen& rect, const ImageUser& use);
    bool capturePlain(const OnScreen& rect, const ImageUser& use);

    Display* display_;
    Window root_;
    Visual* visual_;
    int depth_;
    bool sharedMemoryUsable_ = false;
    Segment copySegment_;  // scratch of capture(): copied out at once
    Segment viewSegment_;  // the pixels of the last captureView
};

// Pixel conversion to 0x00RRGGBB: fast for 32-bit pixels with 8-bit channels in host byte
// order; any TrueColor layout is understood.
// Copies the XImage into `out` at (destX, destY) (image coordinates), clipped to `out`.
void convertXImage(const XImage& source, Image& out, int destX, int destY);
// The XImage as a new image of its size.
Image imageFromXImage(const XImage& source);

}  // namespace nebulo::platform::x11
