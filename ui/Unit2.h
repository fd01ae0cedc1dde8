#pragma once

#include "channels/ChannelTable.h"
#include "gui/Controls.h"
#include "gui/Dialog.h"
#include "gui/Picture.h"

#include <cstdint>
#include <functional>
#include <string>

// The channel properties dialog: the name, number and flags of one channel. It holds no copy
// of the channel: OK hands the name and flags shown to whoever opened it.
class TEditF final : public gui::Dialog {
 public:
  // The name and flags the user confirmed.
  using Confirmed = std::function<void(const std::string& name, channels::ChannelFlags flags)>;

  explicit TEditF(HWND owner);
  ~TEditF() override;

  // Shows the channel over the window that opens it, which takes no input until the dialog
  // closes; OK calls `confirmed`.
  void Open(gui::Window& opener, std::int32_t channel, const channels::TChannelEntry& entry,
            Confirmed confirmed);

  void OkEBClick();
  void cancelEBClick();

  // Controls, in tab order.
  gui::CheckBox previewCB;
  gui::CheckBox listCB;
  gui::Edit NameE;
  gui::GroupBox GroupBox1;
  gui::Button OkEB;
  gui::Button cancelEB;
  gui::Label posL;
  gui::PictureBox Image1;

 private:
  Confirmed confirmed_;
};

// The program's one properties dialog.
extern TEditF* EditF;
