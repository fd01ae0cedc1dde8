#include "ui/Unit1.h"

#include "gui/MessageDialog.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/res/resource.h"

TMain* Main = nullptr;

namespace {

const UINT FirstRepeatDelay = 200;
const UINT RepeatInterval = 30;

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

const unsigned TopLeft = gui::AnchorLeft | gui::AnchorTop;
const unsigned TopRight = gui::AnchorTop | gui::AnchorRight;
const unsigned BottomRight = gui::AnchorRight | gui::AnchorBottom;
const unsigned AllSides = gui::AnchorLeft | gui::AnchorTop | gui::AnchorRight | gui::AnchorBottom;

}  // namespace

TMain::TMain(channels::ChannelTable& table)
    : gui::Window(MainWindowArgs()),
      label1(*this, gui::Place(10, 8, 129, 13, "HKEY_LOCAL_MACHINE\\", false, TopLeft)),
      Reg(*this, gui::Place(144, 4, 433, 21, DefaultTunerPath, true, TopLeft)),
      ReadB(*this, gui::Place(592, 32, 75, 25, "&Read", true, TopRight)),
      CHlist(*this, gui::Place(8, 32, 570, 361, "", true, AllSides)),
      ExitB(*this, gui::Place(592, 368, 75, 25, "E&xit", true, BottomRight)),
      SaveB(*this, gui::Place(592, 72, 75, 25, "&Save", true, TopRight)),
      upB(*this, gui::Place(615, 120, 29, 41, "", true, TopLeft), IDB_UP_ARROW),
      downB(*this, gui::Place(615, 168, 29, 41, "", true, TopLeft), IDB_DOWN_ARROW),
      AboutB(*this, gui::Place(605, 272, 49, 49, "", true, TopLeft), IDB_MEDIA),
      upt(*this),
      downt(*this),
      table_(table) {
  CHlist.AddColumn("Channel#", 70);
  CHlist.AddColumn("Channel Name", 0);
  SaveB.SetEnabled(false);
  upB.SetEnabled(false);
  downB.SetEnabled(false);

  ReadB.onClick = [this] { ReadBClick(); };
  SaveB.onClick = [this] { SaveBClick(); };
  ExitB.onClick = [this] { ExitBClick(); };
  AboutB.onClick = [this] { AboutBClick(); };
  CHlist.onSelectItem = [this](int row, bool selected) { CHlistSelectItem(row, selected); };
  CHlist.onDoubleClick = [this] { CHlistDblClick(); };
  upB.onMouseDown = [this] { upBMouseDown(); };
  upB.onMouseUp = [this] { upBMouseUp(); };
  upt.onTimer = [this] { uptTimer(); };
  downB.onMouseDown = [this] { downBMouseDown(); };
  downB.onMouseUp = [this] { downBMouseUp(); };
  downt.onTimer = [this] { downtTimer(); };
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

void TMain::AboutBClick() {
  aboutF->Open();
}

void TMain::CHlistDblClick() {
  EditF->OpenForSelectedRow();
}

void TMain::CHlistSelectItem(int row, bool selected) {
  if (!selected) {
    return;  // the buttons keep their state until another row is selected
  }
  upB.SetEnabled(row > 0);
  downB.SetEnabled(row < CHlist.RowCount() - 1);
}

void TMain::MoveChannelUp() {
  MoveChannel(-1);
}

void TMain::MoveChannelDown() {
  MoveChannel(+1);
}

void TMain::upBMouseDown() {
  StartRepeat(upt, -1);
}

void TMain::upBMouseUp() {
  upt.SetEnabled(false);
}

void TMain::uptTimer() {
  RepeatTick(upt, upB, -1);
}

void TMain::downBMouseDown() {
  StartRepeat(downt, +1);
}

void TMain::downBMouseUp() {
  downt.SetEnabled(false);
}

void TMain::downtTimer() {
  RepeatTick(downt, downB, +1);
}

void TMain::MoveChannel(int step) {
  const int from = CHlist.SelectedRow();
  const int to = from + step;
  if (from < 0 || to < 0 || to >= CHlist.RowCount()) {
    return;
  }
  const std::string fromName = CHlist.CellText(from, 1);
  CHlist.SetCellText(from, 1, CHlist.CellText(to, 1));
  CHlist.SetCellText(to, 1, fromName);
  channels::SwapChannels(table_.Channels, static_cast<std::size_t>(RowChannel(from)),
                         static_cast<std::size_t>(RowChannel(to)));
  CHlist.SelectRow(to);
  CHlist.ScrollIntoView(to);
  SaveB.SetEnabled(true);
}

void TMain::StartRepeat(gui::Timer& timer, int step) {
  timer.SetInterval(FirstRepeatDelay);
  MoveChannel(step);
  timer.SetEnabled(true);
}

// At the end of the list the button is disabled and gets no release: this tick stops the timer.
void TMain::RepeatTick(gui::Timer& timer, const gui::PictureButton& button, int step) {
  timer.SetInterval(RepeatInterval);
  timer.SetEnabled(button.IsEnabled());
  if (button.IsEnabled()) {
    MoveChannel(step);
  }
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
