#include "ui/Unit6.h"

#include <string>
#include <utility>

TFlagsF* FlagsF = nullptr;

namespace {

using channels::FlagChoice;

gui::CheckBox::State StateOf(FlagChoice choice) {
  switch (choice) {
    case FlagChoice::Set:
      return gui::CheckBox::State::Checked;
    case FlagChoice::Clear:
      return gui::CheckBox::State::Clear;
    case FlagChoice::Keep:
      break;
  }
  return gui::CheckBox::State::Mixed;
}

FlagChoice ChoiceOf(const gui::CheckBox& box) {
  switch (box.GetState()) {
    case gui::CheckBox::State::Checked:
      return FlagChoice::Set;
    case gui::CheckBox::State::Clear:
      return FlagChoice::Clear;
    case gui::CheckBox::State::Mixed:
      break;
  }
  return FlagChoice::Keep;
}

std::string RangeText(std::int32_t firstChannel, std::int32_t lastChannel) {
  const std::string first = channels::ChannelNumberText(firstChannel);
  return firstChannel == lastChannel
             ? "Channel " + first
             : "Channels " + first + " to " + channels::ChannelNumberText(lastChannel);
}

}  // namespace

TFlagsF::TFlagsF(HWND owner)
    : gui::Dialog(gui::WindowArgs::Dialog("Flags from here down", 280, 117, owner)),
      rangeL(*this, gui::Place(12, 12, 256, 13, "")),
      previewCB(*this, gui::Place(12, 34, 120, 17, "&Preview", true)),
      listCB(*this, gui::Place(12, 56, 120, 17, "&Listed", true)),
      OkFB(*this, gui::Place(112, 84, 75, 25, "&Ok", true)),
      cancelFB(*this, gui::Place(193, 84, 75, 25, "&Cancel", true)) {
  OkFB.onClick = [this] { OkFBClick(); };
  cancelFB.onClick = [this] { cancelFBClick(); };
}

// Out of line, so that the callers share one copy of what destroys the many controls.
TFlagsF::~TFlagsF() = default;

// Each opening shows the range as it is now, from the first box: nothing of an earlier one
// stays.
void TFlagsF::Open(gui::Window& opener, std::int32_t firstChannel, std::int32_t lastChannel,
                   std::optional<channels::FlagsChoice> flags, Chosen chosen) {
  chosen_ = std::move(chosen);
  rangeL.SetText(RangeText(firstChannel, lastChannel));
  const channels::FlagsChoice shown = flags.value_or(
      channels::FlagsChoice{FlagChoice::Clear, FlagChoice::Clear});
  previewCB.SetState(StateOf(shown.preview));
  listCB.SetState(StateOf(shown.listed));
  previewCB.SetEnabled(flags.has_value());
  listCB.SetEnabled(flags.has_value());
  OpenOver(opener);
  if (flags) {
    previewCB.Focus();
  } else {
    OkFB.Focus();
  }
}

// The dialog closes first, so that what the choice changes lands in a window the user can
// work in again.
void TFlagsF::OkFBClick() {
  const channels::FlagsChoice choice = {ChoiceOf(previewCB), ChoiceOf(listCB)};
  Close();
  if (chosen_) {
    chosen_(choice);
  }
}

void TFlagsF::cancelFBClick() {
  Close();
}

void TFlagsF::OnEnterKey() {
  OkFBClick();
}

void TFlagsF::OnEscapeKey() {
  cancelFBClick();
}
