#pragma once
// The monitor loop's two process-wide play flags that the move player obeys.

namespace nebulo {

struct MonitorFlags {
    bool autoPlay = false;  // clicks are made only while set; clearing it stops a list
    bool hintPlay = false;  // play the first move of a list only
};

}  // namespace nebulo
