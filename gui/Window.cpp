#include "gui/Window.h"

#include "gui/Application.h"
#include "gui/Control.h"
#include "gui/Monitor.h"
#include "gui/Timer.h"

#include <algorithm>
#include <stdexcept>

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
      throw std::runtime_error("Cannot register the window class");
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

SIZE OutsideSize(const WindowArgs& args) {
  if (args.frame == WindowArgs::Frame::Sizeable) {
    return {args.width, args.height};
  }
  RECT bounds = {0, 0, args.width, args.height};
  AdjustWindowRectEx(&bounds, FrameStyle(args.frame), FALSE, FrameExStyle(args.frame));
  return {bounds.right - bounds.left, bounds.bottom - bounds.top};
}

}  // namespace

Window::Window(const WindowArgs& args) : isMain_(args.isMain), font_(MakeSansSerifFont(11)) {
  HINSTANCE instance = Application::Current().Instance();
  RegisterFormClass(instance, &Procedure);
  const SIZE size = OutsideSize(args);
  hwnd_ = CreateWindowExA(FrameExStyle(args.frame) | WS_EX_CONTROLPARENT, FormClassName,
                          args.caption.c_str(), FrameStyle(args.frame),
                          CW_USEDEFAULT, CW_USEDEFAULT, size.cx, size.cy, args.owner, nullptr,
                          instance, this);
  if (hwnd_ == nullptr) {
    throw std::runtime_error("Cannot create the window \"" + args.caption + "\"");
  }
  RECT client;
  GetClientRect(hwnd_, &client);
  createdClient_ = {client.right, client.bottom};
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

bool Window::IsVisible() const {
  return IsWindowVisible(hwnd_) != FALSE;
}

bool Window::IsEnabled() const {
  return IsWindowEnabled(hwnd_) != FALSE;
}

void Window::SetEnabled(bool enabled) {
  EnableWindow(hwnd_, enabled ? TRUE : FALSE);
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
    Application::Current().ReportCurrentException();
    return 0;
  }
}

LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      // Enter with no default button arrives as IDOK; it presses the focused button, if any.
      if (LOWORD(wParam) == IDOK && HIWORD(wParam) == 0) {
        PressFocusedButton();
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
    case WM_SIZE:
      if (wParam != SIZE_MINIMIZED) {
        Resize(LOWORD(lParam), HIWORD(lParam));
      }
      return 0;
    case WM_GETMINMAXINFO:
      LimitTracking(*reinterpret_cast<MINMAXINFO*>(lParam));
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
  HDWP moves = BeginDeferWindowPos(static_cast<int>(controls_.size()));
  for (Control* control : controls_) {
    if (moves != nullptr && control->anchors_ != (AnchorLeft | AnchorTop)) {
      const RECT bounds = control->BoundsAfterResize(createdClient_, clientWidth, clientHeight);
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
  RECT outside = {0, 0, minimumClient_.cx, minimumClient_.cy};
  AdjustWindowRectEx(&outside, static_cast<DWORD>(GetWindowLongA(hwnd_, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongA(hwnd_, GWL_EXSTYLE)));
  limits.ptMinTrackSize = {outside.right - outside.left, outside.bottom - outside.top};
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

}  // namespace gui
