#pragma once

#include "ui/LineDialog.h"

#include <functional>
#include <optional>
#include <string>

// The find dialog: asks for a part of a channel name and has the opener look for it. A text
// found nowhere is told in the dialog, which stays open for another.
class TFindF final : public TLineF {
 public:
  // Looks for the text; whether a row holds it.
  using TryText = std::function<bool(const std::string& text)>;
  using Chosen = std::function<void(const std::string& text)>;

  explicit TFindF(HWND owner);
  ~TFindF() override;

  // Asks what to find, over the window that opens the dialog. The box holds `lastText`. Find
  // next (or Enter) hands `tryText` the text typed, unless it is empty, and when a row holds
  // it closes the dialog and calls `chosen`.
  void Open(gui::Window& opener, const std::string& lastText, TryText tryText, Chosen chosen);

 private:
  std::optional<std::string> Refusal(const std::string& text) override;
  void Take(const std::string& text) override;

  TryText tryText_;
  Chosen chosen_;
};

// The program's one find dialog.
extern TFindF* FindF;
