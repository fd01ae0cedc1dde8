#pragma once

#include "channels/ChannelTable.h"
#include "gui/Controls.h"
#include "gui/Dialog.h"

#include <cstdint>
#include <functional>
#include <optional>

// The dialog of the flags from the selected channel down to the last: a box of three states
// for each flag, checked when every channel there has it, clear when none has it and mixed
// otherwise. OK hands the boxes to whoever opened it: a checked box sets the flag, a clear one
// clears it, a mixed one keeps each channel's as it is.
class TFlagsF final : public gui::Dialog {
 public:
  using Chosen = std::function<void(channels::FlagsChoice choice)>;

  explicit TFlagsF(HWND owner);
  ~TFlagsF() override;

  // Shows the flags of the channels `firstChannel` to `lastChannel` over the window that
  // opens it, which takes no input until the dialog closes; with no flags (none of them has
  // a flags digit) the boxes are disabled. OK calls `chosen`.
  void Open(gui::Window& opener, std::int32_t firstChannel, std::int32_t lastChannel,
            std::optional<channels::FlagsChoice> flags, Chosen chosen);

  void OkFBClick();
  void cancelFBClick();

  // Controls, in tab order.
  gui::Label rangeL;
  gui::CheckBox previewCB;
  gui::CheckBox listCB;
  gui::Button OkFB;
  gui::Button cancelFB;

 private:
  // Enter confirms and Escape cancels, wherever the focus is.
  void OnEnterKey() override;
  void OnEscapeKey() override;

  Chosen chosen_;
};

// The program's one dialog of the flags from here down.
extern TFlagsF* FlagsF;
