#pragma once

#include "gui/Controls.h"
#include "gui/Dialog.h"

#include <functional>
#include <string>

// The find dialog: asks for a part of a channel name and has the opener look for it. A text
// found nowhere is told in the dialog, which stays open for another.
class TFindF final : public gui::Dialog {
 public:
  // Looks for the text and shows the row found; whether there was one.
  using TryText = std::function<bool(const std::string& text)>;

  explicit TFindF(HWND owner);
  ~TFindF() override;

  // Asks what to find, over the window that opens the dialog, which takes no input until it
  // closes. The box holds `lastText`, selected so that typing replaces it. Find next (or
  // Enter) hands `tryText` the text typed, unless it is empty, and closes the dialog when it
  // found a row; Cancel (or Escape) closes it without calling `tryText`.
  void Open(gui::Window& opener, const std::string& lastText, TryText tryText);

  void FindMBClick();
  void cancelMBClick();

  // Controls, in tab order.
  gui::Label promptL;
  gui::Edit TextE;
  gui::Button FindMB;
  gui::Button cancelMB;
  gui::Label errorL;

 private:
  // Enter finds and Escape cancels, wherever the focus is.
  void OnEnterKey() override;
  void OnEscapeKey() override;
  void Refuse(const std::string& why);

  TryText tryText_;
};

// The program's one find dialog.
extern TFindF* FindF;
