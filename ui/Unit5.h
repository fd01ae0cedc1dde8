#pragma once

#include "ui/LineDialog.h"

#include <functional>
#include <optional>
#include <string>

// The find dialog: asks for a part of a channel name and has the opener look for it. A text
// found nowhere is told in the dialog, which stays open for another.
class TFindF final : public TLineF {
 public:
  // Looks for the text and shows the row found; whether there was one.
  using TryText = std::function<bool(const std::string& text)>;

  explicit TFindF(HWND owner);
  ~TFindF() override;

  // Asks what to find, over the window that opens the dialog. The box holds `lastText`. Find
  // next (or Enter) hands `tryText` the text typed, unless it is empty, and closes the dialog
  // when it found a row.
  void Open(gui::Window& opener, const std::string& lastText, TryText tryText);

 private:
  std::optional<std::string> Refusal(const std::string& text) override;

  TryText tryText_;
};

// What is told when no channel name contains the text looked for.
std::string NoChannelNameContains(const std::string& text);

// The program's one find dialog.
extern TFindF* FindF;
