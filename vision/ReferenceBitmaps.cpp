#include "vision/ReferenceBitmaps.h"

#include <map>

#include "vision/BitmapTableParser.h"
#include "vision/Matching.h"

namespace nebulo::vision {

// The text of res/reference-bitmaps.txt, embedded at build time.
extern const char kReferenceBitmapText[];

const platform::Image& ReferenceBitmap(int id) {
    static const std::map<int, platform::Image> bitmaps = ParseBitmapTables(kReferenceBitmapText);
    static const platform::Image none;
    const auto found = bitmaps.find(id);
    return found != bitmaps.end() ? found->second : none;
}

Bitmap LoadReferenceBitmap(int id) { return ReferenceBitmap(id); }

}  // namespace nebulo::vision
