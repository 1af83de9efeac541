#pragma once
// Screen capture of the root window into an Image (0x00RRGGBB, rows top-down). Uses the
// MIT-SHM extension when the server offers it to this client (one shared segment kept between
// calls, grown on demand, released in the destructor) and plain XGetImage otherwise.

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
    // The method the next capture will use.
    Method method() const { return sharedMemoryUsable_ ? Method::SharedMemory : Method::Plain; }

private:
    bool ensureSegment(std::size_t bytes);
    void releaseSegment();
    // Hands the screen rectangle at (x, y) of width x height (root coordinates, wholly on the
    // screen) to `use` as an XImage; false when the server refused.
    using ImageUser = std::function<void(const XImage&)>;
    bool captureShared(int x, int y, int width, int height, const ImageUser& use);
    bool capturePlain(int x, int y, int width, int height, const ImageUser& use);

    Display* display_;
    Window root_;
    Visual* visual_;
    int depth_;
    bool sharedMemoryUsable_ = false;
    XShmSegmentInfo segment_{};
    std::size_t segmentBytes_ = 0;
    bool segmentAttached_ = false;
};

// Pixel conversion to 0x00RRGGBB: fast for 32-bit pixels with 8-bit channels in host byte
// order; any TrueColor layout is understood.
// Copies the XImage into `out` at (destX, destY) (image coordinates), clipped to `out`.
void convertXImage(const XImage& source, Image& out, int destX, int destY);
// The XImage as a new image of its size.
Image imageFromXImage(const XImage& source);

}  // namespace nebulo::platform::x11
