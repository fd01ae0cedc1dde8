#include "gui/Dpi.h"

namespace gui {
namespace {

UINT ScreenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : DesignDpi;
}

// Looked up at run time: user32 has it only from Windows 10 on, and an import of it would
// keep the program from starting on older systems.
using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);

GetDpiForWindowFunction WindowDpiFunction() {
  static const auto function = reinterpret_cast<GetDpiForWindowFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetDpiForWindow")));
  return function;
}

}  // namespace

UINT DpiOf(HWND window) {
  const GetDpiForWindowFunction windowDpi = WindowDpiFunction();
  if (window != nullptr && windowDpi != nullptr) {
    const UINT dpi = windowDpi(window);
    if (dpi != 0) {
      return dpi;
    }
  }
  return ScreenDpi();
}

int ScaleToDpi(int designUnits, UINT dpi) {
  return MulDiv(designUnits, static_cast<int>(dpi), static_cast<int>(DesignDpi));
}

RECT ScaleToDpi(const RECT& designBounds, UINT dpi) {
  return {ScaleToDpi(designBounds.left, dpi), ScaleToDpi(designBounds.top, dpi),
          ScaleToDpi(designBounds.right, dpi), ScaleToDpi(designBounds.bottom, dpi)};
}

}  // namespace gui
