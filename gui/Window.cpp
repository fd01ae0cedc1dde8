#include "gui/Window.h"

#include "gui/Application.h"
#include "gui/Control.h"
#include "gui/Dpi.h"
#include "gui/Failure.h"
#include "gui/Monitor.h"
#include "gui/Timer.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

namespace gui {
namespace {

const char* const FormClassName = "CorvaneForm";

// The program's icon, resource id 1 of the exe.
const WORD ProgramIconId = 1;

ATOM RegisterFormClass(HINSTANCE instance, WNDPROC procedure) {
  static ATOM atom = 0;
  if (atom == 0) {
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    // Room for the dialog manager's own data, which it keeps in every window it serves.
    windowClass.cbWndExtra = DLGWINDOWEXTRA;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(ProgramIconId));
    // The caption and the task bar show the icon's own small picture, not the large one
    // shrunk.
    windowClass.hIconSm = static_cast<HICON>(
        LoadImageA(instance, MAKEINTRESOURCEA(ProgramIconId), IMAGE_ICON,
                   GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = FormClassName;
    atom = RegisterClassExA(&windowClass);
    if (atom == 0) {
      throw Failure("Cannot register the window class");
    }
  }
  return atom;
}

// A sizeable window moves its controls as it grows: without clipping them, its background
// would be painted over a control that had moved into a part it repaints. A dialog frame keeps
// its size, and its group frames need the background painted behind them.
DWORD FrameStyle(WindowArgs::Frame frame) {
  return frame == WindowArgs::Frame::Sizeable ? WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN
                                              : WS_POPUP | WS_CAPTION | WS_SYSMENU;
}

DWORD FrameExStyle(WindowArgs::Frame frame) {
  return frame == WindowArgs::Frame::Sizeable ? 0 : WS_EX_DLGMODALFRAME;
}

// The notifications that a user's click, double click, drag or key makes of a control, as
// against those that ask what to draw or tell of a change the program made itself.
bool IsUserAction(UINT code) {
  switch (code) {
    case NM_CLICK:
    case NM_DBLCLK:
    case NM_RCLICK:
    case NM_RDBLCLK:
    case NM_RETURN:
    case LVN_BEGINDRAG:
    case LVN_BEGINRDRAG:
    case LVN_KEYDOWN:
    case LVN_ITEMACTIVATE:
    case LVN_COLUMNCLICK:
      return true;
    default:
      return false;
  }
}

SIZE ClientSize(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  return {client.right, client.bottom};
}

}  // namespace

SIZE OutsideSizeFor(HWND window, SIZE client) {
  RECT bounds;
  GetWindowRect(window, &bounds);
  const SIZE current = ClientSize(window);
  return {bounds.right - bounds.left + client.cx - current.cx,
          bounds.bottom - bounds.top + client.cy - current.cy};
}

// The window is made at the screen's DPI; where the system keeps a DPI per window, the one it
// then reports for it holds.
Window::Window(const WindowArgs& args)
    : isMain_(args.isMain),
      dpi_(DpiOf(nullptr)),
      createdDpi_(dpi_),
      font_(MakeSansSerifFont(ControlFontHeight, dpi_)) {
  HINSTANCE instance = Application::Current().Instance();
  RegisterFormClass(instance, &Procedure);
  hwnd_ = CreateWindowExA(FrameExStyle(args.frame) | WS_EX_CONTROLPARENT, FormClassName,
                          args.caption.c_str(), FrameStyle(args.frame), CW_USEDEFAULT,
                          CW_USEDEFAULT, Scale(args.width), Scale(args.height), args.owner,
                          nullptr, instance, this);
  if (hwnd_ == nullptr) {
    throw Failure("Cannot create the window \"" + args.caption + "\"");
  }
  const UINT windowDpi = DpiOf(hwnd_);
  if (windowDpi != dpi_) {
    dpi_ = windowDpi;
    font_ = MakeSansSerifFont(ControlFontHeight, dpi_);
    SetWindowPos(hwnd_, nullptr, 0, 0, Scale(args.width), Scale(args.height),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (args.frame == WindowArgs::Frame::Dialog) {
    const SIZE outside = OutsideSizeFor(hwnd_, {Scale(args.width), Scale(args.height)});
    SetWindowPos(hwnd_, nullptr, 0, 0, outside.cx, outside.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  createdClient_ = ClientSize(hwnd_);
  createdDpi_ = dpi_;
}

Window::~Window() {
  if (IsWindow(hwnd_)) {
    SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

void Window::Show() {
  if (!shownBefore_) {
    CentreOnMonitor();
    shownBefore_ = true;
  }
  ShowWindow(hwnd_, SW_SHOW);
  SetForegroundWindow(hwnd_);
  const bool canRefocus = savedFocus_ != nullptr && IsWindow(savedFocus_) &&
                          IsWindowEnabled(savedFocus_);
  HWND focus = canRefocus ? savedFocus_ : GetNextDlgTabItem(hwnd_, nullptr, FALSE);
  if (focus != nullptr) {
    SendMessageA(hwnd_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(focus), TRUE);
  }
}

void Window::Hide() {
  HWND focus = GetFocus();
  if (focus != nullptr && IsChild(hwnd_, focus)) {
    savedFocus_ = focus;
  }
  ShowWindow(hwnd_, SW_HIDE);
}

void Window::Close() {
  SendMessageA(hwnd_, WM_CLOSE, 0, 0);
}

SIZE Window::DesignClientSize() const {
  const int dpi = static_cast<int>(createdDpi_);
  return {MulDiv(createdClient_.cx, DesignDpi, dpi), MulDiv(createdClient_.cy, DesignDpi, dpi)};
}

int Window::Scale(int designUnits) const {
  return ScaleToDpi(designUnits, dpi_);
}

bool Window::IsVisible() const {
  return IsWindowVisible(hwnd_) != FALSE;
}

bool Window::IsEnabled() const {
  return IsWindowEnabled(hwnd_) != FALSE;
}

void Window::SetEnabled(bool enabled) {
  EnableWindow(hwnd_, enabled ? TRUE : FALSE);
}

// A menu runs a loop of its own, in which the window stays enabled: another program can still
// press its buttons with messages, as automation does.
bool Window::TakesCommands() const {
  GUITHREADINFO thread = {};
  thread.cbSize = sizeof thread;
  const bool inMenu = GetGUIThreadInfo(GetWindowThreadProcessId(hwnd_, nullptr), &thread) &&
                      (thread.flags & GUI_INMENUMODE) != 0;
  return IsEnabled() && !inMenu;
}

Window* Window::FromHandle(HWND hwnd) {
  char name[32] = {};
  if (GetClassNameA(hwnd, name, sizeof name) == 0 || lstrcmpA(name, FormClassName) != 0) {
    return nullptr;
  }
  return reinterpret_cast<Window*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
}

bool Window::PreTranslateMessage(MSG&) {
  return false;
}

HWND Window::NextFocusAfter(const Control& disabled) {
  return GetNextDlgTabItem(hwnd_, disabled.Handle(), FALSE);
}

void Window::FocusAfterDisabling(const Control& disabled) {
  HWND next = NextFocusAfter(disabled);
  if (next != nullptr && next != disabled.Handle()) {
    SendMessageA(hwnd_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(next), TRUE);
  }
}

// The main window centres on the monitor it was created on, a dialog on its owner's.
void Window::CentreOnMonitor() {
  HWND owner = GetWindow(hwnd_, GW_OWNER);
  RECT bounds;
  GetWindowRect(hwnd_, &bounds);
  const POINT origin = CentredOn(MonitorBoundsOf(owner != nullptr ? owner : hwnd_),
                                 {bounds.right - bounds.left, bounds.bottom - bounds.top});
  SetWindowPos(hwnd_, nullptr, origin.x, origin.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Window::OnClose() {
  if (isMain_) {
    DestroyWindow(hwnd_);
  } else {
    Hide();
  }
}

LRESULT CALLBACK Window::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    auto* window = static_cast<Window*>(creation->lpCreateParams);
    window->hwnd_ = hwnd;
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
  }
  auto* window = reinterpret_cast<Window*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (window == nullptr) {
    return DefDlgProcA(hwnd, message, wParam, lParam);
  }
  try {
    return window->HandleMessage(message, wParam, lParam);
  } catch (...) {
    window->ReportCurrentException();
    return 0;
  }
}

void Window::ReportCurrentException() {
  try {
    for (Timer* timer : timers_) {
      timer->SetEnabled(false);
    }
    for (Control* control : controls_) {
      control->AbandonInput();
    }
    HWND capture = GetCapture();
    if (capture != nullptr && (capture == hwnd_ || IsChild(hwnd_, capture))) {
      ReleaseCapture();
    }
    OnFailure();
  } catch (...) {
    // Stopping failed as well: the first failure is the one the user is told of.
  }
  Application::Current().ReportCurrentException();
}

void Window::OnFailure() {}

void Window::OnCommand(WORD) {}

void Window::OnDeactivate() {}

void Window::OnEnterKey() {
  PressFocusedButton();
}

void Window::OnEscapeKey() {}

LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      // Another program can still press the window's buttons with messages, as automation
      // does.
      if (!TakesCommands()) {
        return 0;
      }
      // Enter and Escape with no default or cancel button arrive as IDOK and IDCANCEL; no
      // control has either id.
      if (HIWORD(wParam) == 0 && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        LOWORD(wParam) == IDOK ? OnEnterKey() : OnEscapeKey();
        return 0;
      }
      if (lParam == 0) {
        OnCommand(LOWORD(wParam));  // a menu item or an accelerator key
        return 0;
      }
      Control* control = ControlFor(reinterpret_cast<HWND>(lParam));
      if (control != nullptr && control->Id() == LOWORD(wParam)) {
        control->OnCommand(HIWORD(wParam));
      }
      return 0;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (IsUserAction(header->code) && !TakesCommands()) {
        return 0;
      }
      Control* control = ControlFor(header->hwndFrom);
      return control != nullptr ? control->OnNotify(*header) : 0;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      Control* control = ControlFor(item->hwndItem);
      if (control != nullptr) {
        control->OnDrawItem(*item);
      }
      return TRUE;
    }
    case WM_TIMER: {
      const auto timer = std::find_if(timers_.begin(), timers_.end(),
                                      [wParam](const Timer* t) { return t->Id() == wParam; });
      if (timer != timers_.end()) {
        (*timer)->Tick();
      }
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        OnDeactivate();
      }
      return DefDlgProcA(hwnd_, message, wParam, lParam);
    case WM_SIZE:
      if (wParam != SIZE_MINIMIZED) {
        Resize(LOWORD(lParam), HIWORD(lParam));
      }
      return 0;
    case WM_GETMINMAXINFO:
      LimitTracking(*reinterpret_cast<MINMAXINFO*>(lParam));
      return 0;
    case DpiChangedMessage:
      ChangeDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_SYSCOMMAND:
      // Close from the title bar, the system menu or the task bar, also while a dialog keeps
      // the window disabled, which the default handling would refuse.
      if ((wParam & 0xFFF0) == SC_CLOSE) {
        OnClose();
        return 0;
      }
      return DefDlgProcA(hwnd_, message, wParam, lParam);
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_DESTROY:
      if (isMain_) {
        PostQuitMessage(0);
      }
      return 0;
    default:
      return DefDlgProcA(hwnd_, message, wParam, lParam);
  }
}

Control* Window::ControlFor(HWND hwnd) const {
  const auto found = std::find_if(controls_.begin(), controls_.end(),
                                  [hwnd](const Control* c) { return c->Handle() == hwnd; });
  return found != controls_.end() ? *found : nullptr;
}

// The controls move together, so that each is painted once, where it ends up.
void Window::Resize(int clientWidth, int clientHeight) {
  if (createdClient_.cx == 0 && createdClient_.cy == 0) {
    return;  // still being created: the controls sit where they were placed
  }
  const SIZE growth = AnchorGrowth(clientWidth, clientHeight);
  HDWP moves = BeginDeferWindowPos(static_cast<int>(controls_.size()));
  for (Control* control : controls_) {
    if (moves != nullptr && control->anchors_ != (AnchorLeft | AnchorTop)) {
      const RECT bounds = control->BoundsAfterGrowth(growth);
      moves = DeferWindowPos(moves, control->Handle(), nullptr, bounds.left, bounds.top,
                             bounds.right - bounds.left, bounds.bottom - bounds.top,
                             SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  if (moves != nullptr) {
    EndDeferWindowPos(moves);
  }
}

void Window::LimitTracking(MINMAXINFO& limits) const {
  if (minimumClient_.cx == 0 && minimumClient_.cy == 0) {
    return;
  }
  const SIZE outside = OutsideSizeFor(hwnd_, {Scale(minimumClient_.cx), Scale(minimumClient_.cy)});
  limits.ptMinTrackSize = {outside.cx, outside.cy};
}

// How much the client area has grown since the controls were placed, with that area taken
// to the window's present DPI.
SIZE Window::AnchorGrowth(int clientWidth, int clientHeight) const {
  const int createdWidth = MulDiv(createdClient_.cx, static_cast<int>(dpi_),
                                  static_cast<int>(createdDpi_));
  const int createdHeight = MulDiv(createdClient_.cy, static_cast<int>(dpi_),
                                   static_cast<int>(createdDpi_));
  return {clientWidth - createdWidth, clientHeight - createdHeight};
}

// The old font lives until every control has the new one.
void Window::ChangeDpi(UINT dpi, const RECT& suggested) {
  dpi_ = dpi;
  const Font previous = std::exchange(font_, MakeSansSerifFont(ControlFontHeight, dpi_));
  SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  const SIZE client = ClientSize(hwnd_);
  const SIZE growth = AnchorGrowth(client.cx, client.cy);
  for (Control* control : controls_) {
    control->ApplyDpi(growth);
  }
}

void Window::PressFocusedButton() {
  Control* focused = ControlFor(GetFocus());
  if (focused != nullptr) {
    focused->OnEnterKey();
  }
}

void Window::Attach(Control& control) {
  controls_.push_back(&control);
}

void Window::Detach(Control& control) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), &control), controls_.end());
}

void Window::Attach(Timer& timer) {
  timers_.push_back(&timer);
}

void Window::Detach(Timer& timer) {
  timers_.erase(std::remove(timers_.begin(), timers_.end(), &timer), timers_.end());
}

UINT_PTR Window::NextTimerId() {
  return ++lastTimerId_;
}

int Window::NextControlId() {
  return ++lastControlId_;
}

}  // namespace gui
