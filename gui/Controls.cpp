#include "gui/Controls.h"

#include "gui/Window.h"

namespace gui {

Label::Label(Window& parent, const ControlArgs& args)
    : Control(parent, "STATIC", SS_LEFT | SS_NOPREFIX, 0, args), placed_{args.left, args.top} {
  FitToText();
}

Label::Label(Window& parent, const ControlArgs& args, int fontPixelHeight)
    : Control(parent, "STATIC", SS_LEFT | SS_NOPREFIX, 0, args),
      ownFont_(MakeSansSerifFont(fontPixelHeight)),
      placed_{args.left, args.top} {
  Control::SetFont(ownFont_.Get());
  FitToText();
}

void Label::SetText(const std::string& text) {
  Control::SetText(text);
  FitToText();
}

void Label::KeepLeftOf(int right) {
  rightLimit_ = right;
  FitToText();
}

void Label::FitToText() {
  HDC dc = GetDC(Handle());
  HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(Handle(), WM_GETFONT, 0, 0)));
  const std::string text = Text();
  RECT bounds = {0, 0, 0, 0};
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &bounds,
            DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
  SelectObject(dc, previous);
  ReleaseDC(Handle(), dc);
  const bool tooWide = rightLimit_ > 0 && placed_.x + bounds.right > rightLimit_;
  const int left = tooWide ? rightLimit_ - bounds.right : placed_.x;
  SetWindowPos(Handle(), nullptr, left, placed_.y, bounds.right, bounds.bottom,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

Edit::Edit(Window& parent, const ControlArgs& args)
    : Control(parent, "EDIT", ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, args) {
  // Without this the box stops the user typing at 32,767 characters.
  SendMessageA(Handle(), EM_LIMITTEXT, 0, 0);
}

Memo::Memo(Window& parent, const ControlArgs& args)
    : Control(parent, "EDIT", ES_LEFT | ES_MULTILINE | ES_READONLY, WS_EX_CLIENTEDGE, args) {}

Button::Button(Window& parent, const ControlArgs& args) : Button(parent, args, BS_PUSHBUTTON) {}

Button::Button(Window& parent, const ControlArgs& args, DWORD style)
    : Control(parent, "BUTTON", style, 0, args) {}

void Button::Click() {
  if (IsEnabled() && onClick) {
    onClick();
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
  return SendMessageA(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void CheckBox::SetChecked(bool checked) {
  SendMessageA(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

GroupBox::GroupBox(Window& parent, const ControlArgs& args)
    : Control(parent, "BUTTON", BS_GROUPBOX, 0, args) {}

}  // namespace gui
