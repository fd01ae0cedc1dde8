#include "ui/Unit2.h"

#include "ui/res/resource.h"

#include <utility>

TEditF* EditF = nullptr;

namespace {

// The number label's font, larger than the dialog's.
const int NumberFontHeight = 13;

const int NameFrameLeft = 64;
const int NumberFrameGap = 2;

}  // namespace

TEditF::TEditF(HWND owner)
    : gui::Dialog(gui::WindowArgs::Dialog("Edit Channel Properties", 365, 121, owner)),
      previewCB(*this, gui::Place(304, 30, 65, 17, "&Preview", true)),
      listCB(*this, gui::Place(16, 30, 17, 17, "", true)),
      NameE(*this, gui::Place(72, 28, 177, 21, "", true)),
      GroupBox1(*this, gui::Place(NameFrameLeft, 14, 193, 49, "Channel Name")),
      OkEB(*this, gui::Place(104, 88, 75, 25, "&Ok", true)),
      cancelEB(*this, gui::Place(184, 88, 75, 25, "&Cancel", true)),
      posL(*this, gui::Place(40, 30, 7, 16, "0"), NumberFontHeight),
      Image1(*this, gui::Place(272, 24, 24, 28, ""), IDB_MAGNIFIER) {
  listCB.SetAccessibleName("Listed");
  OkEB.onClick = [this] { OkEBClick(); };
  cancelEB.onClick = [this] { cancelEBClick(); };
  // A four-digit number would reach under the frame around the name, which hides its end.
  posL.KeepLeftOf(NameFrameLeft - NumberFrameGap);
}

// Out of line, so that the callers share one copy of what destroys the many controls.
TEditF::~TEditF() = default;

void TEditF::Open(gui::Window& opener, std::int32_t channel, const channels::TChannelEntry& entry,
                  Confirmed confirmed) {
  confirmed_ = std::move(confirmed);
  NameE.SetText(entry.Name);
  posL.SetText(channels::ChannelNumberText(channel));
  // A data string too short for the flags digit has no flags to show or change.
  const bool hasFlags = channels::HasFlags(entry.Data);
  const channels::ChannelFlags flags = channels::ReadFlags(entry.Data);
  previewCB.SetChecked(flags.preview);
  listCB.SetChecked(flags.listed);
  previewCB.SetEnabled(hasFlags);
  listCB.SetEnabled(hasFlags);
  OpenOver(opener);
}

// The dialog closes first, so that what the confirmation shows lands in a window the user can
// work in again.
void TEditF::OkEBClick() {
  const std::string name = NameE.Text();
  const channels::ChannelFlags flags = {previewCB.IsChecked(), listCB.IsChecked()};
  Close();
  if (confirmed_) {
    confirmed_(name, flags);
  }
}

void TEditF::cancelEBClick() {
  Close();
}
