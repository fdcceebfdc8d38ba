#pragma once
#include <cstdint>

namespace pd {

// The exit promotion screen: what the main window needs of it to decide when the program may
// close. Its script, buttons and drawing live beside it in this folder.
class TShareScreen {
 public:
  int32_t Countdown = 0;    // tenths of a second left before closing is allowed
  bool HasContent = false;  // a promotion script was loaded
};

}  // namespace pd
