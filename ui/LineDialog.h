#pragma once

#include "gui/Controls.h"
#include "gui/Dialog.h"

#include <optional>
#include <string>

// What a dialog that asks for one line shows, and the room its texts take, in pixels at 96 DPI.
struct LineQuestion {
  const char* caption;
  const char* prompt;
  int boxWidth;
  const char* okText;
  // As many as the longest refusal takes at the box's width.
  int refusalLines;
};

// A dialog that asks for one line: a prompt, the box for the line, the button that takes it
// and Cancel, and under the box why the line last typed was refused. Enter takes the line and
// Escape cancels, wherever the focus is. Each use gives its texts and its check of the line.
class TLineF : public gui::Dialog {
 public:
  TLineF(HWND owner, const LineQuestion& question);
  ~TLineF() override;

  void OkLBClick();
  void cancelLBClick();

  // Controls, in tab order.
  gui::Label promptL;
  gui::Edit LineE;
  gui::Button OkLB;
  gui::Button cancelLB;
  gui::WrappingLabel errorL;

 protected:
  // Asks over the window that opens the dialog, which takes no input until it closes. The box
  // holds `line`, selected so that typing replaces it. The button that takes the line (or
  // Enter) checks the line typed: a refusal is shown and the dialog stays open for another
  // try; a line taken closes the dialog, and is then handed on. Cancel (or Escape) closes it
  // without a check.
  void Ask(gui::Window& opener, const std::string& line);

  // Why the line is refused, or none when it is taken: the use's check.
  virtual std::optional<std::string> Refusal(const std::string& line) = 0;
  // What the line taken asks for, done once the dialog has closed.
  virtual void Take(const std::string& line) = 0;

 private:
  void OnEnterKey() override;
  void OnEscapeKey() override;
};
