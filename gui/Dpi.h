#pragma once

#include <windows.h>

namespace gui {

// Layouts are written in pixels at this DPI (design units) and scaled to the DPI a window is
// shown at.
const UINT DesignDpi = 96;

// WM_DPICHANGED, which the system sends a per-monitor aware window moved to a monitor of
// another DPI; the headers for Windows XP do not have it.
const UINT DpiChangedMessage = 0x02E0;

// The DPI the window is drawn at: the window's own where the system tracks it per window
// (Windows 10 and later), else the screen's. A null window gives the screen's.
UINT DpiOf(HWND window);

// Design units at the given DPI, rounded to the nearest pixel.
int ScaleToDpi(int designUnits, UINT dpi);
RECT ScaleToDpi(const RECT& designBounds, UINT dpi);

}  // namespace gui
