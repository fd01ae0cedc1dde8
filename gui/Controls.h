#pragma once

#include "gui/Control.h"
#include "gui/GdiObject.h"

#include <functional>

namespace gui {

// A text label that sizes itself to its text, growing to the right.
class Label : public Control {
 public:
  Label(Window& parent, const ControlArgs& args);
  // A label in its own font, such as a larger caption; the height is in pixels at 96 DPI.
  Label(Window& parent, const ControlArgs& args, int fontPixelHeight);
  // A label that names the control after it in tab order: the letter after "&" is underlined,
  // and Alt with that letter takes the focus to the control, as in a dialog box.
  struct AccessKey {};
  Label(Window& parent, const ControlArgs& args, AccessKey);

  void SetText(const std::string& text);
  // A text that would reach the given x moves to the left instead, so that a control
  // beside it cannot cover its end.
  void KeepLeftOf(int right);

 private:
  void ApplyDpi(SIZE anchorGrowth) override;
  void TakeOwnFont();
  void FitToText();

  int ownFontHeight_ = 0;  // none: the window's font
  bool hasAccessKey_ = false;
  Font ownFont_;
  POINT placed_;
  int rightLimit_ = 0;
};

// A text of fixed size, such as a message that may need several lines: it wraps at the
// label's width, breaking a word too long for a line of its own.
class WrappingLabel : public Control {
 public:
  WrappingLabel(Window& parent, const ControlArgs& args);
};

// A one-line text box with no limit on its length.
class Edit : public Control {
 public:
  Edit(Window& parent, const ControlArgs& args);
};

// A multi-line text box that wraps its lines, shows no scroll bars and cannot be typed into.
class Memo : public Control {
 public:
  Memo(Window& parent, const ControlArgs& args);
};

// A push button. A click runs onClick, or else the window's command of the button's id.
class Button : public Control {
 public:
  Button(Window& parent, const ControlArgs& args);

  void Click();

  std::function<void()> onClick;

 protected:
  // A button of another push-button style, such as one that draws itself.
  Button(Window& parent, const ControlArgs& args, DWORD style);

 private:
  void OnCommand(WORD code) override;
  void OnEnterKey() override;
};

// A check box, with or without a caption. Besides checked and clear it can show a third
// state, mixed, for a setting that differs among the many things the box stands for. A box
// set mixed goes round clear, checked and mixed again as it is clicked; a box set checked or
// clear offers those two alone, as a setting that is the same for all needs no third.
class CheckBox : public Control {
 public:
  enum class State { Clear, Checked, Mixed };

  CheckBox(Window& parent, const ControlArgs& args);

  bool IsChecked() const;
  void SetChecked(bool checked);
  State GetState() const;
  void SetState(State state);
};

// A frame with a caption around other controls.
class GroupBox : public Control {
 public:
  GroupBox(Window& parent, const ControlArgs& args);
};

}  // namespace gui
