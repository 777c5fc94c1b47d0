// Display: whether the X display the window would open on can be reached, before any library
// that would end the process on its own when it cannot.
#pragma once
#include <string>

namespace rt {

// True when the display named by DISPLAY opens; otherwise false with the reason in reason
// ("DISPLAY is not set" or "cannot open display ':5'").
bool displayReachable(std::string& reason);

}  // namespace rt
