#pragma once

#include "gui/Controls.h"
#include "gui/Picture.h"
#include "gui/Dialog.h"

// The channel properties dialog: the name, number and flags of the channel behind the
// selected row. It writes to the table and the row only when OK is pressed.
class TEditF final : public gui::Dialog {
 public:
  explicit TEditF(HWND owner);

  // Opens the dialog for the selected row of the main window's list, if there is one.
  void OpenForSelectedRow();

  void OkEBClick();
  void cancelEBClick();
  void FormClose() override;

  // Controls, in tab order.
  gui::CheckBox previewCB;
  gui::CheckBox listCB;
  gui::Edit NameE;
  gui::GroupBox GroupBox1;
  gui::Button OkEB;
  gui::Button cancelEB;
  gui::Label posL;
  gui::PictureBox Image1;
};

// The program's one properties dialog.
extern TEditF* EditF;
