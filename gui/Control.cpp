#include "gui/Control.h"

#include "gui/AccessibleName.h"
#include "gui/Application.h"
#include "gui/Dpi.h"
#include "gui/Failure.h"
#include "gui/Window.h"

#include <vector>

namespace gui {
namespace {

// Subclass stores the object under this key, SubclassProcedure finds it there and the destructor
// removes it.
const char* const ControlProperty = "Corvane.Control";

}  // namespace

Control::Control(Window& parent, const char* className, DWORD style, DWORD exStyle,
                 const ControlArgs& args)
    : parent_(parent),
      designBounds_{args.left, args.top, args.left + args.width, args.top + args.height},
      anchors_(args.anchors) {
  const DWORD tabStop = args.tabStop ? WS_TABSTOP : 0;
  const RECT bounds = ScaleToDpi(designBounds_, parent.Dpi());
  hwnd_ = CreateWindowExA(exStyle, className, "",
                          WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | tabStop | style, bounds.left,
                          bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
                          parent.Handle(),
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(parent.NextControlId())),
                          Application::Current().Instance(), nullptr);
  if (hwnd_ == nullptr) {
    throw Failure(std::string("Cannot create a control of class ") + className);
  }
  // The text goes in after the font: a multi-line box lays its text out again for every
  // font it is given, and a long text makes that a cost the start-up pays.
  SetFont(parent.ControlFont());
  SetText(args.text);
  parent_.Attach(*this);
}

// The window may already be gone, hence the IsWindow test. If it still exists, its first procedure
// is put back, since a later message would otherwise reach a destroyed object.
Control::~Control() {
  parent_.Detach(*this);
  if (original_ != nullptr && IsWindow(hwnd_)) {
    SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
    RemovePropA(hwnd_, ControlProperty);
  }
}

void Control::RunParentCommand() {
  parent_.OnCommand(static_cast<WORD>(Id()));
}

int Control::Id() const {
  return GetDlgCtrlID(hwnd_);
}

// The buffer has one character more for the closing NUL. The reported length can exceed the real
// one, so the string takes the count that was copied.
std::string Control::Text() const {
  const int length = GetWindowTextLengthA(hwnd_);
  std::vector<char> buffer(static_cast<size_t>(length) + 1);
  const int copied = GetWindowTextA(hwnd_, buffer.data(), length + 1);
  return std::string(buffer.data(), static_cast<size_t>(copied));
}

void Control::SetText(const std::string& text) {
  SetWindowTextA(hwnd_, text.c_str());
}

bool Control::IsEnabled() const {
  return IsWindowEnabled(hwnd_) != FALSE;
}

void Control::SetEnabled(bool enabled) {
  // A disabled window loses the focus and nothing takes it: the keyboard would do nothing
  // until the user clicked into the window.
  const bool losesFocus = !enabled && GetFocus() == hwnd_;
  // The focus was looked up before this call, because disabling can take it away.
  EnableWindow(hwnd_, enabled ? TRUE : FALSE);
  if (losesFocus) {
    parent_.FocusAfterDisabling(*this);
  }
}

// TRUE says that the message carries the handle of the control to focus, not a direction to move
// in.
void Control::Focus() {
  SendMessageA(parent_.Handle(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(hwnd_), TRUE);
}

// An empty name ends the answers under it, but the control stays subclassed.
void Control::SetAccessibleName(const std::string& name) {
  accessible_.name = name;
  if (original_ == nullptr) {
    Subclass();
  }
}

void Control::DescribeItemsToScreenReaders() {
  accessible_.describesItems = true;
  if (original_ == nullptr) {
    Subclass();
  }
}

void Control::SetFont(HFONT font) {
  SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

// The property is set before the procedure is swapped, because SubclassProcedure uses it from its
// first message on. Call this only while original_ is null: a second call would store
// SubclassProcedure as the original, and CallOriginal would then call itself without end.
void Control::Subclass() {
  SetPropA(hwnd_, ControlProperty, this);
  original_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProcedure)));
}

bool Control::OnOwnMessage(UINT, WPARAM, LPARAM, LRESULT&) {
  return false;
}

LRESULT Control::CallOriginal(UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcA(original_, hwnd_, message, wParam, lParam);
}

void Control::OnCommand(WORD) {}

LRESULT Control::OnNotify(const NMHDR&) {
  return 0;
}

void Control::OnDrawItem(const DRAWITEMSTRUCT&) {}

void Control::OnEnterKey() {}

void Control::AbandonInput() {}

// Exceptions are reported here and answered with 0, as they must not pass through the system code
// that called the procedure.
LRESULT CALLBACK Control::SubclassProcedure(HWND hwnd, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
  auto* control = static_cast<Control*>(GetPropA(hwnd, ControlProperty));
  try {
    LRESULT result = 0;
    const bool ownTexts = !control->accessible_.name.empty() || control->accessible_.describesItems;
    if (message == WM_GETOBJECT && ownTexts &&
        AnswerAccessibleQuery(hwnd, wParam, lParam, control->accessible_, result)) {
      return result;
    }
    if (control->OnOwnMessage(message, wParam, lParam, result)) {
      return result;
    }
    return control->CallOriginal(message, wParam, lParam);
  } catch (...) {
    control->parent_.ReportCurrentException();
    return 0;
  }
}

void Control::ApplyDpi(SIZE anchorGrowth) {
  SetFont(parent_.ControlFont());
  const RECT bounds = BoundsAfterGrowth(anchorGrowth);
  MoveWindow(hwnd_, bounds.left, bounds.top, bounds.right - bounds.left,
             bounds.bottom - bounds.top, TRUE);
}

// The growth is added after scaling, so it is in pixels at the window's present DPI. With edges at
// 10 and 110 and a growth of 50, left and right anchors stretch the control to 10 and 160, while a
// right anchor alone moves it to 60 and 160. Without either, it stays put.
RECT Control::BoundsAfterGrowth(SIZE anchorGrowth) const {
  RECT bounds = ScaleToDpi(designBounds_, parent_.Dpi());
  if (anchors_ & AnchorRight) {
    bounds.right += anchorGrowth.cx;
    if (!(anchors_ & AnchorLeft)) {
      bounds.left += anchorGrowth.cx;
    }
  }
  if (anchors_ & AnchorBottom) {
    bounds.bottom += anchorGrowth.cy;
    if (!(anchors_ & AnchorTop)) {
      bounds.top += anchorGrowth.cy;
    }
  }
  return bounds;
}

}  // namespace gui
