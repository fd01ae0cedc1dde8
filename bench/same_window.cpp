// corvane.exe's main window as the first paint shows it, made the plainest way the Win32 API
// offers and nothing else: the same window class (the dialog manager's procedure, the
// program's icon, the face colour behind), the same nine controls in the same order at the
// same places and sizes at the display's DPI, in the same font, the list with its two
// columns, the Save button and the arrow buttons disabled. The picture buttons draw the plain
// face of a button, as the program's draw theirs before their pictures, and draw nothing
// before the first paint. It is built and linked as corvane.exe is, with its manifest and
// icon: the least any program that shows this window must do, which the bench times
// corvane.exe's start against.

#include <windows.h>

#include <commctrl.h>

namespace {

const int DesignDpi = 96;

int dpi = DesignDpi;

int Scaled(int designUnits) {
  return MulDiv(designUnits, dpi, DesignDpi);
}

// "MS Sans Serif" at 8 points at 96 DPI, which it was drawn for; at any other DPI Tahoma,
// which scales, at the same size.
HFONT MakeFont() {
  const bool designed = dpi == DesignDpi;
  const int height = designed ? 11 : 11 * 10 * dpi / (11 * DesignDpi);
  return CreateFontA(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_SWISS, designed ? "MS Sans Serif" : "Tahoma");
}

struct ControlPlace {
  const char* className;
  const char* text;
  DWORD style;
  DWORD exStyle;
  int left, top, width, height;
};

const DWORD Child = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
const DWORD Stop = Child | WS_TABSTOP;
const DWORD ListStyle =
    LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER;

// In tab order, which is the order of creation.
const ControlPlace Controls[] = {
    {"STATIC", "HKEY_LOCAL_MACHINE\\", Child | SS_LEFT | SS_NOPREFIX, 0, 10, 8, 129, 13},
    {"EDIT", "SOFTWARE\\ATI Technologies\\Multimedia\\Features\\TV\\Tuner",
     Stop | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 144, 4, 433, 21},
    {"BUTTON", "&Read", Stop | BS_PUSHBUTTON, 0, 592, 32, 75, 25},
    {WC_LISTVIEWA, "", Stop | ListStyle, WS_EX_CLIENTEDGE, 8, 32, 570, 361},
    {"BUTTON", "E&xit", Stop | BS_PUSHBUTTON, 0, 592, 368, 75, 25},
    {"BUTTON", "&Save", Stop | BS_PUSHBUTTON | WS_DISABLED, 0, 592, 72, 75, 25},
    {"BUTTON", "", Stop | BS_OWNERDRAW | WS_DISABLED, 0, 615, 120, 29, 41},
    {"BUTTON", "", Stop | BS_OWNERDRAW | WS_DISABLED, 0, 615, 168, 29, 41},
    {"BUTTON", "", Stop | BS_OWNERDRAW, 0, 605, 272, 49, 49},
};
const int ListIndex = 3;

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DRAWITEM) {
    auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
    const UINT pushed = (item->itemState & ODS_SELECTED) != 0 ? DFCS_PUSHED : 0;
    DrawFrameControl(item->hDC, &item->rcItem, DFC_BUTTON, DFCS_BUTTONPUSH | pushed);
    return TRUE;
  }
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefDlgProcA(window, message, wParam, lParam);
}

bool AddColumns(HWND list) {
  char number[] = "Channel#";
  char name[] = "Channel Name";
  LVCOLUMNA column = {};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.pszText = number;
  column.cx = Scaled(70);
  if (SendMessageA(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column)) != 0) {
    return false;
  }
  RECT client;
  GetClientRect(list, &client);
  column.pszText = name;
  column.cx = client.right - column.cx;
  return SendMessageA(list, LVM_INSERTCOLUMNA, 1, reinterpret_cast<LPARAM>(&column)) == 1;
}

bool MakeControls(HWND window, HINSTANCE instance) {
  const HFONT font = MakeFont();
  int id = 101;
  for (const ControlPlace& place : Controls) {
    HWND control = CreateWindowExA(
        place.exStyle, place.className, place.text, place.style, Scaled(place.left),
        Scaled(place.top), Scaled(place.width), Scaled(place.height), window,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)), instance, nullptr);
    if (control == nullptr) {
      return false;
    }
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    if (&place == &Controls[ListIndex]) {
      SendMessageA(control, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                   LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
      if (!AddColumns(control)) {
        return false;
      }
    }
  }
  return true;
}

// Centred on the monitor the window is on, as the program's main window.
void Centre(HWND window) {
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  RECT bounds;
  GetWindowRect(window, &bounds);
  const int width = bounds.right - bounds.left;
  const int height = bounds.bottom - bounds.top;
  const RECT& area = monitor.rcMonitor;
  SetWindowPos(window, nullptr, area.left + (area.right - area.left - width) / 2,
               area.top + (area.bottom - area.top - height) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  const INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  HDC screen = GetDC(nullptr);
  dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);

  WNDCLASSEXA windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = &Procedure;
  windowClass.cbWndExtra = DLGWINDOWEXTRA;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(1));
  windowClass.hIconSm = static_cast<HICON>(
      LoadImageA(instance, MAKEINTRESOURCEA(1), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                 GetSystemMetrics(SM_CYSMICON), 0));
  windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = "SameWindow";
  if (RegisterClassExA(&windowClass) == 0) {
    return 1;
  }
  HWND window = CreateWindowExA(WS_EX_CONTROLPARENT, "SameWindow", "Corvane v2.0",
                                WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                                CW_USEDEFAULT, Scaled(688), Scaled(431), nullptr, nullptr,
                                instance, nullptr);
  if (window == nullptr || !MakeControls(window, instance)) {
    return 1;
  }
  Centre(window);
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  const HWND first = GetNextDlgTabItem(window, nullptr, FALSE);
  SendMessageA(window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(first), TRUE);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    if (!IsDialogMessageA(window, &message)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
  return static_cast<int>(message.wParam);
}
