#pragma once
// The reference bitmaps built into the program (ids 157, 165..182, 996..998), made once from
// the text tables of res/reference-bitmaps.txt, which the build embeds.

#include "platform/Image.h"

namespace nebulo::vision {

// The built-in bitmap with that id, or an empty picture for an unknown id. Lives for the run.
const platform::Image& ReferenceBitmap(int id);

}  // namespace nebulo::vision
