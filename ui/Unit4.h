#pragma once

#include "gui/Controls.h"
#include "gui/Dialog.h"

#include <cstdint>
#include <functional>

// The move-to dialog: asks for the channel number the selected channel should get. It takes
// only a number the list has; anything else is told in the dialog, which stays open.
class TMoveToF final : public gui::Dialog {
 public:
  using IsChannel = std::function<bool(std::int32_t channel)>;
  using Chosen = std::function<void(std::int32_t channel)>;

  explicit TMoveToF(HWND owner);
  ~TMoveToF() override;

  // Asks where the channel goes, over the window that opens the dialog, which takes no input
  // until it closes; the channels of the list run from 0 to `lastChannel`, those for which
  // `isChannel` holds. OK with such a number calls `chosen`.
  void Open(gui::Window& opener, std::int32_t channel, std::int32_t lastChannel,
            IsChannel isChannel, Chosen chosen);

  void OkMBClick();
  void cancelMBClick();

  // Controls, in tab order.
  gui::Label promptL;
  gui::Edit NumberE;
  gui::Button OkMB;
  gui::Button cancelMB;
  gui::Label errorL;

 private:
  // Enter confirms and Escape cancels, wherever the focus is.
  void OnEnterKey() override;
  void OnEscapeKey() override;
  void Refuse(const std::string& why);

  std::int32_t lastChannel_ = 0;
  IsChannel isChannel_;
  Chosen chosen_;
};

// The program's one move-to dialog.
extern TMoveToF* MoveToF;
