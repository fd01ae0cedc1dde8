#pragma once

#include "gui/Controls.h"
#include "gui/Picture.h"
#include "gui/Dialog.h"

// The about dialog: what the program is for and how to use it.
class TaboutF final : public gui::Dialog {
 public:
  explicit TaboutF(HWND owner);
  ~TaboutF() override;

  // Opens the dialog over the window that opens it, which takes no input until it closes.
  void Open(gui::Window& opener);

  void okABClick();

  // Controls, in tab order.
  gui::Button okAB;
  gui::Memo Memo1;
  gui::Label Label1;
  gui::PictureBox Image1;

 private:
  // Escape closes the dialog, as Ok does.
  void OnEscapeKey() override;
};

// The program's one about dialog.
extern TaboutF* aboutF;
