// The least a Win32 program does to show a window, built and linked as corvane.exe is. Built
// with MINIMAL_WITH_LIST_VIEW, the window also holds a list view, as the editor's does: the
// least any program with that list must do, loading the common controls and making one,
// which the bench times corvane.exe's start against, so that what the figures compare is the
// work the editor does besides before its window shows. Plain, it shows what the common
// controls cost alone.

#include <windows.h>

#ifdef MINIMAL_WITH_LIST_VIEW
#include <commctrl.h>
#endif

namespace {

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = &Procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = "MinimalWindow";
  if (RegisterClassA(&windowClass) == 0) {
    return 1;
  }
  HWND window = CreateWindowA("MinimalWindow", "Minimal window", WS_OVERLAPPEDWINDOW,
                              CW_USEDEFAULT, CW_USEDEFAULT, 688, 431, nullptr, nullptr, instance,
                              nullptr);
  if (window == nullptr) {
    return 1;
  }
#ifdef MINIMAL_WITH_LIST_VIEW
  const INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  if (CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 8,
                      32, 570, 361, window, nullptr, instance, nullptr) == nullptr) {
    return 1;
  }
#endif
  ShowWindow(window, show);
  UpdateWindow(window);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return static_cast<int>(message.wParam);
}
