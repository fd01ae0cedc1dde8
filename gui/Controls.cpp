#include "gui/Controls.h"

#include "gui/Window.h"

#include <utility>

namespace gui {

Label::Label(Window& parent, const ControlArgs& args)
    : Control(parent, "STATIC", SS_LEFT | SS_NOPREFIX, 0, args), placed_{args.left, args.top} {
  FitToText();
}

// The font must be in place before the text is measured, or the label would get the size of the
// window's font.
Label::Label(Window& parent, const ControlArgs& args, int fontPixelHeight)
    : Control(parent, "STATIC", SS_LEFT | SS_NOPREFIX, 0, args),
      ownFontHeight_(fontPixelHeight),
      placed_{args.left, args.top} {
  TakeOwnFont();
  FitToText();
}

// SS_NOPREFIX is left out here so that the system reads "&" as the mark of an access key.
Label::Label(Window& parent, const ControlArgs& args, AccessKey)
    : Control(parent, "STATIC", SS_LEFT, 0, args), hasAccessKey_(true), placed_{args.left, args.top} {
  FitToText();
}

// The base class sets the window's font, so the label's own font has to follow it, and the
// measuring comes after both.
void Label::ApplyDpi(SIZE anchorGrowth) {
  Control::ApplyDpi(anchorGrowth);
  if (ownFontHeight_ != 0) {
    TakeOwnFont();
  }
  FitToText();
}

// The font the label had lives until it has the new one.
void Label::TakeOwnFont() {
  const Font previous = std::exchange(ownFont_, MakeSansSerifFont(ownFontHeight_, Parent().Dpi()));
  Control::SetFont(ownFont_.Get());
}

// This hides the base method and is not virtual: a call through a Control reference changes the
// text without fitting the label.
void Label::SetText(const std::string& text) {
  Control::SetText(text);
  FitToText();
}

// The limit is in pixels at 96 DPI, like the place; zero or less means no limit.
void Label::KeepLeftOf(int right) {
  rightLimit_ = right;
  FitToText();
}

void Label::FitToText() {
  HDC dc = GetDC(Handle());
  // A fresh device context has the system's default font, so the label's font is selected for the
  // measuring.
  HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(Handle(), WM_GETFONT, 0, 0)));
  const std::string text = Text();
  RECT bounds = {0, 0, 0, 0};
  // The "&" before an access key takes no room: it is drawn as the line under the key.
  const UINT prefix = hasAccessKey_ ? 0 : DT_NOPREFIX;
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &bounds,
            DT_CALCRECT | prefix | DT_SINGLELINE);
  SelectObject(dc, previous);
  ReleaseDC(Handle(), dc);
  // The test starts from the original place, so a shorter text moves back to it. At 96 DPI, with a
  // place of 10 and a limit of 100, a text 95 wide would end at 105, so it starts at 5 instead.
  const int placedLeft = Parent().Scale(placed_.x);
  const int limit = Parent().Scale(rightLimit_);
  const bool tooWide = rightLimit_ > 0 && placedLeft + bounds.right > limit;
  const int left = tooWide ? limit - bounds.right : placedLeft;
  SetWindowPos(Handle(), nullptr, left, Parent().Scale(placed_.y), bounds.right, bounds.bottom,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

WrappingLabel::WrappingLabel(Window& parent, const ControlArgs& args)
    : Control(parent, "STATIC", SS_LEFT | SS_EDITCONTROL | SS_NOPREFIX, 0, args) {}

Edit::Edit(Window& parent, const ControlArgs& args)
    : Control(parent, "EDIT", ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, args) {
  // Without this the box stops the user typing at 32,767 characters.
  SendMessageA(Handle(), EM_LIMITTEXT, 0, 0);
}

// Lines wrap because ES_AUTOHSCROLL is absent.
Memo::Memo(Window& parent, const ControlArgs& args)
    : Control(parent, "EDIT", ES_LEFT | ES_MULTILINE | ES_READONLY, WS_EX_CLIENTEDGE, args) {}

Button::Button(Window& parent, const ControlArgs& args) : Button(parent, args, BS_PUSHBUTTON) {}

Button::Button(Window& parent, const ControlArgs& args, DWORD style)
    : Control(parent, "BUTTON", style, 0, args) {}

// The enabled test matters for calls that come from code or the Enter key rather than from the
// mouse.
void Button::Click() {
  if (!IsEnabled()) {
    return;
  }
  if (onClick) {
    onClick();
  } else {
    RunParentCommand();
  }
}

void Button::OnCommand(WORD code) {
  if (code == BN_CLICKED) {
    Click();
  }
}

void Button::OnEnterKey() {
  Click();
}

CheckBox::CheckBox(Window& parent, const ControlArgs& args)
    : Control(parent, "BUTTON", BS_AUTOCHECKBOX, 0, args) {}

bool CheckBox::IsChecked() const {
  return GetState() == State::Checked;
}

void CheckBox::SetChecked(bool checked) {
  SetState(checked ? State::Checked : State::Clear);
}

CheckBox::State CheckBox::GetState() const {
  switch (SendMessageA(Handle(), BM_GETCHECK, 0, 0)) {
    case BST_CHECKED:
      return State::Checked;
    case BST_INDETERMINATE:
      return State::Mixed;
    default:
      return State::Clear;
  }
}

// The box shows the third state only with the style that has it.
void CheckBox::SetState(State state) {
  const bool mixed = state == State::Mixed;
  SendMessageA(Handle(), BM_SETSTYLE, mixed ? BS_AUTO3STATE : BS_AUTOCHECKBOX, FALSE);
  SendMessageA(Handle(), BM_SETCHECK,
               mixed ? BST_INDETERMINATE : state == State::Checked ? BST_CHECKED : BST_UNCHECKED,
               0);
}

GroupBox::GroupBox(Window& parent, const ControlArgs& args)
    : Control(parent, "BUTTON", BS_GROUPBOX, 0, args) {}

}  // namespace gui
