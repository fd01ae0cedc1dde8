#include "ui/Unit1.h"

#include "gui/MessageDialog.h"
#include "ui/res/resource.h"

TMain* Main = nullptr;

namespace {

const char* const DefaultTunerPath = "SOFTWARE\\ATI Technologies\\Multimedia\\Features\\TV\\Tuner";

gui::WindowArgs MainWindowArgs() {
  gui::WindowArgs args;
  args.caption = "Corvane v2.0";
  args.frame = gui::WindowArgs::Frame::Sizeable;
  args.width = 688;
  args.height = 431;
  args.isMain = true;
  return args;
}

gui::ControlArgs At(int left, int top, int width, int height, std::string text,
                    unsigned anchors, bool tabStop) {
  return gui::ControlArgs{left, top, width, height, std::move(text), anchors, tabStop};
}

const unsigned TopLeft = gui::AnchorLeft | gui::AnchorTop;
const unsigned TopRight = gui::AnchorTop | gui::AnchorRight;
const unsigned BottomRight = gui::AnchorRight | gui::AnchorBottom;
const unsigned AllSides = gui::AnchorLeft | gui::AnchorTop | gui::AnchorRight | gui::AnchorBottom;

}  // namespace

TMain::TMain(channels::ChannelTable& table)
    : gui::Window(MainWindowArgs()),
      label1(*this, At(10, 8, 129, 13, "HKEY_LOCAL_MACHINE\\", TopLeft, false)),
      Reg(*this, At(144, 4, 433, 21, DefaultTunerPath, TopLeft, true)),
      ReadB(*this, At(592, 32, 75, 25, "&Read", TopRight, true)),
      CHlist(*this, At(8, 32, 570, 361, "", AllSides, true)),
      ExitB(*this, At(592, 368, 75, 25, "E&xit", BottomRight, true)),
      SaveB(*this, At(592, 72, 75, 25, "&Save", TopRight, true)),
      upB(*this, At(615, 120, 29, 41, "", TopLeft, true), IDB_UP_ARROW),
      downB(*this, At(615, 168, 29, 41, "", TopLeft, true), IDB_DOWN_ARROW),
      AboutB(*this, At(605, 272, 49, 49, "", TopLeft, true), IDB_MEDIA),
      table_(table) {
  CHlist.AddColumn("Channel#", 70);
  CHlist.AddColumn("Channel Name", 0);
  SaveB.SetEnabled(false);
  upB.SetEnabled(false);
  downB.SetEnabled(false);

  ReadB.onClick = [this] { ReadBClick(); };
  SaveB.onClick = [this] { SaveBClick(); };
  ExitB.onClick = [this] { ExitBClick(); };
}

std::int32_t TMain::RowChannel(int row) const {
  return table_.RowChannels.at(static_cast<std::size_t>(row));
}

void TMain::ReadBClick() {
  channels::ReadChannels(LocalMachine(), table_, *this);
}

void TMain::SaveBClick() {
  channels::SaveChannels(LocalMachine(), table_, *this);
}

void TMain::ExitBClick() {
  if (SaveB.IsEnabled() &&
      gui::ShowMessageDialog(Handle(), gui::MessageDialogKind::Confirmation, "Save changes?") ==
          gui::MessageDialogAnswer::Yes) {
    SaveBClick();
  }
  Close();
}

std::string TMain::Path() {
  return Reg.Text();
}

void TMain::RemoveAllRows() {
  CHlist.DeleteAllRows();
}

void TMain::AppendRow(std::int32_t channel, const std::string& name) {
  CHlist.AppendRow(channels::ChannelNumberText(channel), name);
}

void TMain::ShowMessage(channels::MessageKind kind, const std::string& text) {
  const auto dialogKind = kind == channels::MessageKind::Warning ? gui::MessageDialogKind::Warning
                                                                 : gui::MessageDialogKind::Error;
  gui::ShowMessageDialog(Handle(), dialogKind, text);
}

void TMain::DisableSave() {
  SaveB.SetEnabled(false);
}

channels::RegistryRoot TMain::LocalMachine() {
  return {registry_, registry::LocalMachine()};
}
