/*
 * Finds the monitor a window is on and does the arithmetic for placing a window there. Both area
 * queries share one lookup; the placing functions work on plain numbers.
 */
#include "gui/Monitor.h"

#include <algorithm>

namespace gui {
namespace {

MONITORINFO MonitorInfoOf(HWND window) {
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info)) {
    // The primary screen stands in, its work area then including the task bar.
    info.rcMonitor = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    info.rcWork = info.rcMonitor;
  }
  return info;
}

}  // namespace

RECT MonitorBoundsOf(HWND window) {
  return MonitorInfoOf(window).rcMonitor;
}

RECT WorkAreaOf(HWND window) {
  return MonitorInfoOf(window).rcWork;
}

POINT CentredOn(const RECT& area, SIZE size) {
  return {area.left + (area.right - area.left - size.cx) / 2,
          area.top + (area.bottom - area.top - size.cy) / 2};
}

POINT KeptInside(const RECT& area, POINT origin, SIZE size) {
  // The left and top limits are applied last, so they win for an oversized box: width 500 in an
  // area from 0 to 400 gives at most -100, then 0.
  return {std::max(area.left, std::min(origin.x, area.right - size.cx)),
          std::max(area.top, std::min(origin.y, area.bottom - size.cy))};
}

}  // namespace gui
