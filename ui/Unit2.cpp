#include "ui/Unit2.h"

#include "channels/ChannelTable.h"
#include "ui/Unit1.h"
#include "ui/res/resource.h"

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

void TEditF::OpenForSelectedRow() {
  const int row = Main->CHlist.SelectedRow();
  if (row < 0) {
    return;
  }
  const std::int32_t channel = Main->RowChannel(row);
  const channels::TChannelEntry& entry =
      Main->Table().Channels.at(static_cast<std::size_t>(channel));
  NameE.SetText(entry.Name);
  posL.SetText(channels::ChannelNumberText(channel));
  // A data string too short for the flags digit has no flags to show or change.
  const bool hasFlags = channels::HasFlags(entry.Data);
  const channels::ChannelFlags flags = channels::ReadFlags(entry.Data);
  previewCB.SetChecked(flags.preview);
  listCB.SetChecked(flags.listed);
  previewCB.SetEnabled(hasFlags);
  listCB.SetEnabled(hasFlags);
  OpenOver(*Main);
}

void TEditF::OkEBClick() {
  Main->SaveB.SetEnabled(true);
  const int row = Main->CHlist.SelectedRow();
  if (row >= 0) {
    channels::TChannelEntry entry =
        Main->Table().Channels.at(static_cast<std::size_t>(Main->RowChannel(row)));
    channels::WriteFlags(entry.Data, {previewCB.IsChecked(), listCB.IsChecked()});
    entry.Name = NameE.Text();
    Main->EditEntry(row, entry);
  }
  Close();
}

void TEditF::cancelEBClick() {
  Close();
}

void TEditF::FormClose() {
  Main->SetEnabled(true);
}
