#include "ui/Unit5.h"

#include "channels/FindName.h"

#include <utility>

TFindF* FindF = nullptr;

// The refusal of a text found nowhere takes up to four lines: a text cut at forty of the
// widest letters, broken at its spaces.
TFindF::TFindF(HWND owner) : TLineF(owner, {"Find", "Find &what:", 256, "&Find next", 4}) {}

// Out of line, so that the callers share one copy of what destroys the many controls.
TFindF::~TFindF() = default;

void TFindF::Open(gui::Window& opener, const std::string& lastText, TryText tryText,
                  Chosen chosen) {
  tryText_ = std::move(tryText);
  chosen_ = std::move(chosen);
  Ask(opener, lastText);
}

std::optional<std::string> TFindF::Refusal(const std::string& text) {
  if (text.empty()) {
    return "Type a part of a channel name.";
  }
  if (!tryText_(text)) {
    return channels::NoChannelNameContains(text);
  }
  return std::nullopt;
}

void TFindF::Take(const std::string& text) {
  chosen_(text);
}
