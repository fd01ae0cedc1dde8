#pragma once

#include <windows.h>

namespace gui {

// The whole area of the monitor that holds most of the window (the nearest one if none
// does): "the screen" a window of the program centres on.
RECT MonitorBoundsOf(HWND window);

// The top-left corner that centres something of the given size in the area.
POINT CentredOn(const RECT& area, SIZE size);

}  // namespace gui
