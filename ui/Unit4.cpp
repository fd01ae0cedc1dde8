#include "ui/Unit4.h"

#include "channels/ChannelTable.h"

#include <utility>

TMoveToF* MoveToF = nullptr;

TMoveToF::TMoveToF(HWND owner) : TLineF(owner, {"Move to", "", 90, "&Ok", 1}) {}

// Out of line, so that the callers share one copy of what destroys the many controls.
TMoveToF::~TMoveToF() = default;

// The number the channel has is filled in, so that Enter keeps it where it is.
void TMoveToF::Open(gui::Window& opener, std::int32_t channel, std::int32_t lastChannel,
                    IsChannel isChannel, Chosen chosen) {
  lastChannel_ = lastChannel;
  isChannel_ = std::move(isChannel);
  chosen_ = std::move(chosen);
  const std::string number = channels::ChannelNumberText(channel);
  promptL.SetText("Move channel " + number + " to channel number:");
  Ask(opener, number);
}

std::optional<std::string> TMoveToF::Refusal(const std::string& line) {
  const std::optional<std::int32_t> channel = channels::ParseChannelNumber(line);
  if (!channel || *channel > lastChannel_) {
    return "Type a number from 0 to " + channels::ChannelNumberText(lastChannel_) + ".";
  }
  if (!isChannel_(*channel)) {
    return "The list has no channel " + channels::ChannelNumberText(*channel) + ".";
  }
  return std::nullopt;
}

void TMoveToF::Take(const std::string& line) {
  chosen_(*channels::ParseChannelNumber(line));
}
