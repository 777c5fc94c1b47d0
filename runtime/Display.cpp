// Display: opens and closes the X display once, the way freeglut and SDL would open it.
#include "runtime/Display.h"

#include <X11/Xlib.h>

#include <cstdlib>

namespace rt {

bool displayReachable(std::string& reason) {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) {
        reason = "DISPLAY is not set";
        return false;
    }
    Display* display = XOpenDisplay(name);
    if (!display) {
        reason = std::string("cannot open display '") + name + "'";
        return false;
    }
    XCloseDisplay(display);
    return true;
}

}  // namespace rt
