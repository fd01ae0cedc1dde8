#include "gui/Application.h"

#include "gui/Failure.h"
#include "gui/Window.h"

#include <commctrl.h>

#include <new>

namespace gui {
namespace {

Application* current = nullptr;

// The system takes a release of Alt with no key that it saw in between for Alt pressed alone,
// which opens the menu of the window that has the focus. A key under Alt that a window took
// for a command of its own never reaches the system: the release after it is kept from the
// system too, wherever the focus has gone meanwhile (a dialog the command opened).
bool keyTakenUnderAlt = false;

bool IsKeyMessage(const MSG& message) {
  return message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST;
}

bool IsKey(const MSG& message, UINT type, WPARAM key) {
  return message.message == type && message.wParam == key;
}

// Whether the message is the release of Alt after a key the program took.
bool KeepFromSystem(const MSG& message, bool taken) {
  if (IsKey(message, WM_SYSKEYDOWN, VK_MENU) && (message.lParam & (1 << 30)) == 0) {
    keyTakenUnderAlt = false;
  } else if (taken && message.message == WM_SYSKEYDOWN) {
    keyTakenUnderAlt = true;
  }
  const bool altReleased =
      IsKey(message, WM_SYSKEYUP, VK_MENU) || IsKey(message, WM_KEYUP, VK_MENU);
  if (altReleased && keyTakenUnderAlt) {
    keyTakenUnderAlt = false;
    return true;
  }
  return taken;
}

BOOL CALLBACK TakeIfItTakesInput(HWND window, LPARAM found) {
  if (IsWindowVisible(window) && IsWindowEnabled(window)) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

// The window a report disables while it is up: the active one, or while another program is in
// front, the first window of the program that the user can work in. A box that nothing owned
// would leave that window's commands free to run under it.
HWND ReportOwner() {
  HWND owner = GetActiveWindow();
  if (owner == nullptr) {
    EnumThreadWindows(GetCurrentThreadId(), &TakeIfItTakesInput, reinterpret_cast<LPARAM>(&owner));
  }
  return owner;
}

}  // namespace

std::string FailureReportText(const std::string& text) {
  if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) {
    return text + ".";
  }
  return text;
}

Application::Application(HINSTANCE instance, std::string title)
    : instance_(instance), title_(std::move(title)) {
  if (current != nullptr) {
    throw Failure("The application exists already");
  }
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  current = this;
}

Application::~Application() {
  current = nullptr;
}

bool Application::Exists() {
  return current != nullptr;
}

Application& Application::Current() {
  if (current == nullptr) {
    throw Failure("No application is running");
  }
  return *current;
}

// Idle, the loop waits on the messages and the source's events together, and costs nothing.
int Application::Run() {
  while (true) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        return static_cast<int>(message.wParam);
      }
      Dispatch(message);
    }
    const std::vector<HANDLE> events = EventsToWaitOn();
    if (TakeSetEventOf(events)) {
      continue;
    }
    MsgWaitForMultipleObjects(static_cast<DWORD>(events.size()), events.data(), FALSE, INFINITE,
                              QS_ALLINPUT);
  }
}

// A wait takes a handle fewer than MAXIMUM_WAIT_OBJECTS beside the messages; events past them
// are not waited on, and a wait never fails for their number.
std::vector<HANDLE> Application::EventsToWaitOn() const {
  std::vector<HANDLE> events = events_ != nullptr ? events_->Events() : std::vector<HANDLE>();
  if (events.size() >= MAXIMUM_WAIT_OBJECTS) {
    events.resize(MAXIMUM_WAIT_OBJECTS - 1);
  }
  return events;
}

bool Application::TakeSetEvent() {
  return TakeSetEventOf(EventsToWaitOn());
}

bool Application::TakeSetEventOf(const std::vector<HANDLE>& events) {
  if (events.empty() ||
      WaitForMultipleObjects(static_cast<DWORD>(events.size()), events.data(), FALSE, 0) >=
          WAIT_OBJECT_0 + events.size()) {
    return false;
  }
  try {
    events_->OnEventSet();
  } catch (...) {
    ReportCurrentException();
  }
  return true;
}

void Application::Dispatch(MSG& message) {
  HWND root = message.hwnd != nullptr ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
  Window* window = root != nullptr ? Window::FromHandle(root) : nullptr;
  // The keyboard never reaches a window that a box or dialog has disabled; keys that another
  // program posts to it must not run its commands either.
  if (window != nullptr && !window->IsEnabled() && IsKeyMessage(message)) {
    return;
  }
  if (window != nullptr) {
    try {
      if (KeepFromSystem(message, window->PreTranslateMessage(message)) ||
          IsDialogMessageA(root, &message)) {
        return;
      }
    } catch (...) {
      window->ReportCurrentException();
      return;
    }
  }
  TranslateMessage(&message);
  DispatchMessageA(&message);
}

// A failure while a report is shown, such as one of a list painting behind it, is the same
// failure again or one that follows from it: one report is enough.
void Application::ReportFailure(const std::string& text) const {
  if (reporting_) {
    return;
  }
  reporting_ = true;
  MessageBoxA(ReportOwner(), FailureReportText(text).c_str(), title_.c_str(),
              MB_OK | MB_ICONSTOP);
  reporting_ = false;
}

void Application::ReportCurrentException() const {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    ReportFailure("Out of memory");
  } catch (const std::exception& failure) {
    ReportFailure(failure.what());
  } catch (...) {
    ReportFailure("Unknown failure");
  }
}

}  // namespace gui
