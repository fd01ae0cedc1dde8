/*
 * Asks for a channel number and passes an accepted one to the opener's callback. Open stores the
 * upper limit and both callbacks, which OkMBClick reads later, so Open has to come before any
 * confirmation. A refused number leaves the dialog open with a message.
 */
#include "ui/Unit4.h"

#include "channels/ChannelTable.h"

#include <optional>
#include <utility>

TMoveToF* MoveToF = nullptr;

TMoveToF::TMoveToF(HWND owner)
    : gui::Dialog(gui::WindowArgs::Dialog("Move to", 280, 108, owner)),
      promptL(*this, gui::Place(12, 12, 200, 13, "")),
      NumberE(*this, gui::Place(12, 30, 90, 21, "", true)),
      OkMB(*this, gui::Place(112, 76, 75, 25, "&Ok", true)),
      cancelMB(*this, gui::Place(193, 76, 75, 25, "&Cancel", true)),
      errorL(*this, gui::Place(12, 56, 256, 13, "")) {
  OkMB.onClick = [this] { OkMBClick(); };
  cancelMB.onClick = [this] { cancelMBClick(); };
}

// Out of line, so that the callers share one copy of what destroys the many controls.
TMoveToF::~TMoveToF() = default;

// The number the channel has is filled in and selected, so that typing replaces it.
void TMoveToF::Open(gui::Window& opener, std::int32_t channel, std::int32_t lastChannel,
                    IsChannel isChannel, Chosen chosen) {
  lastChannel_ = lastChannel;
  isChannel_ = std::move(isChannel);
  chosen_ = std::move(chosen);
  const std::string number = channels::ChannelNumberText(channel);
  promptL.SetText("Move channel " + number + " to channel number:");
  NumberE.SetText(number);
  // Clears a refusal left from the last time the dialog was open.
  errorL.SetText("");
  OpenOver(opener);
  NumberE.Focus();
}

void TMoveToF::OkMBClick() {
  const std::optional<std::int32_t> channel = channels::ParseChannelNumber(NumberE.Text());
  // The empty result is tested first, since it must not be dereferenced. With a last channel of
  // 99, 100 is refused here, while 42 goes on to the isChannel_ test.
  if (!channel || *channel > lastChannel_) {
    Refuse("Type a number from 0 to " + channels::ChannelNumberText(lastChannel_) + ".");
    return;
  }
  // Neither callback is tested before its call, and an empty std::function throws, so Open needs
  // both.
  if (!isChannel_(*channel)) {
    Refuse("The list has no channel " + channels::ChannelNumberText(*channel) + ".");
    return;
  }
  // Closing first gives the opener its input back before chosen_ acts on the number.
  Close();
  chosen_(*channel);
}

void TMoveToF::cancelMBClick() {
  Close();
}

void TMoveToF::OnEnterKey() {
  OkMBClick();
}

void TMoveToF::OnEscapeKey() {
  cancelMBClick();
}

void TMoveToF::Refuse(const std::string& why) {
  errorL.SetText(why);
  NumberE.Focus();
}
