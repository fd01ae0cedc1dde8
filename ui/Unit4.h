#pragma once

#include "ui/LineDialog.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The move-to dialog: asks for the channel number the selected channel should get. It takes
// only a number the list has; anything else is told in the dialog, which stays open.
class TMoveToF final : public TLineF {
 public:
  using IsChannel = std::function<bool(std::int32_t channel)>;
  using Chosen = std::function<void(std::int32_t channel)>;

  explicit TMoveToF(HWND owner);
  ~TMoveToF() override;

  // Asks where the channel goes, over the window that opens the dialog; the channels of the
  // list run from 0 to `lastChannel`, those for which `isChannel` holds. OK with such a number
  // closes the dialog and calls `chosen`.
  void Open(gui::Window& opener, std::int32_t channel, std::int32_t lastChannel,
            IsChannel isChannel, Chosen chosen);

 private:
  std::optional<std::string> Refusal(const std::string& line) override;
  void Take(const std::string& line) override;

  std::int32_t lastChannel_ = 0;
  IsChannel isChannel_;
  Chosen chosen_;
};

// The program's one move-to dialog.
extern TMoveToF* MoveToF;
