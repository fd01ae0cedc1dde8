#pragma once

#include <windows.h>

namespace gui {

// The whole area of the monitor that holds most of the window (the nearest one if none
// does): "the screen" a window of the program centres on.
RECT MonitorBoundsOf(HWND window);

// The part of that monitor that the task bar and docked bars leave to windows.
RECT WorkAreaOf(HWND window);

// The top-left corner that centres something of the given size in the area.
POINT CentredOn(const RECT& area, SIZE size);

// The top-left corner moved as little as it takes to keep something of the given size inside
// the area; something larger than the area keeps its top-left corner, with its caption, inside.
POINT KeptInside(const RECT& area, POINT origin, SIZE size);

}  // namespace gui
