#include "ui/Unit1.h"

#include "gui/MessageDialog.h"
#include "gui/PopupMenu.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "registry/Win32Registry.h"
#include "ui/res/resource.h"

#include <algorithm>
#include <utility>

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

// Places of the layout that its smallest size depends on.
const int RegLeft = 144;
const int RegWidth = 433;
const int AboutLeft = 605;
const int AboutTop = 272;
const int AboutHeight = 49;
const int ExitTop = 368;
const int SmallestGap = 8;

const unsigned TopRight = gui::AnchorTop | gui::AnchorRight;
const unsigned BottomRight = gui::AnchorRight | gui::AnchorBottom;
const unsigned AllSides = gui::AnchorLeft | gui::AnchorTop | gui::AnchorRight | gui::AnchorBottom;

}  // namespace

TMain::TMain(channels::ChannelTable& table, channels::RegistryBackend& registry)
    : gui::Window(MainWindowArgs()),
      label1(*this, gui::Place(10, 8, 129, 13, "HKEY_LOCAL_MACHINE\\")),
      Reg(*this, gui::Place(RegLeft, 4, RegWidth, 21, DefaultTunerPath, true)),
      ReadB(*this, gui::Place(592, 32, 75, 25, "&Read", true, TopRight)),
      CHlist(*this, gui::Place(8, 32, 570, 361, "", true, AllSides)),
      ExitB(*this, gui::Place(592, ExitTop, 75, 25, "E&xit", true, BottomRight)),
      SaveB(*this, gui::Place(592, 72, 75, 25, "&Save", true, TopRight)),
      // The picture buttons follow the right edge with Read and Save, so that a wider list
      // never covers them.
      upB(*this, gui::Place(615, 120, 29, 41, "", true, TopRight), IDB_UP_ARROW),
      downB(*this, gui::Place(615, 168, 29, 41, "", true, TopRight), IDB_DOWN_ARROW),
      AboutB(*this, gui::Place(AboutLeft, AboutTop, 49, AboutHeight, "", true, TopRight),
             IDB_MEDIA),
      upt(*this),
      downt(*this),
      table_(table),
      registry_(registry) {
  CHlist.cellText = [this](int row, int column) { return RowText(row, column); };
  CHlist.findRow = [this](int start, const std::string& typed) {
    return CHlistFindRow(start, typed);
  };
  // Smaller, the path box would be cut off, or Exit would slide over the About button.
  SetMinimumClientSize({RegLeft + RegWidth + SmallestGap,
                        DesignClientSize().cy - (ExitTop - (AboutTop + AboutHeight + SmallestGap))});
  CHlist.AddColumn("Channel#", 70);
  CHlist.AddColumn("Channel Name", 0);
  SaveB.SetEnabled(false);
  upB.SetEnabled(false);
  downB.SetEnabled(false);
  upB.SetAccessibleName("Move up");
  downB.SetAccessibleName("Move down");
  AboutB.SetAccessibleName("About");

  ReadB.onClick = [this] { ReadBClick(); };
  SaveB.onClick = [this] { SaveBClick(); };
  ExitB.onClick = [this] { ExitBClick(); };
  AboutB.onClick = [this] { AboutBClick(); };
  CHlist.onSelectItem = [this](int row, bool selected) { CHlistSelectItem(row, selected); };
  CHlist.onDoubleClick = [this] { CHlistDblClick(); };
  CHlist.onRightClick = [this](int row, POINT screen) { CHlistRightClick(row, screen); };
  CHlist.onDrop = [this](int fromRow, int toRow) { CHlistDrop(fromRow, toRow); };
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
  const gui::ListView::RedrawPause pause(CHlist);
  channels::ReadChannels(LocalMachine(), table_, *this);
}

void TMain::SaveBClick() {
  // A save that stops part way leaves the registry in none of the states the history has.
  history_.ForgetSavedState();
  channels::SaveChannels(LocalMachine(), table_, *this);
  history_.MarkSaved();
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

void TMain::CHlistDrop(int fromRow, int toRow) {
  MoveRowTo(fromRow, toRow);
}

void TMain::CHlistSelectItem(int row, bool selected) {
  if (!selected) {
    return;  // the buttons keep their state until another row is selected
  }
  if (!selectingMovedRow_) {
    EndHoldOnOtherRow(upt);
    EndHoldOnOtherRow(downt);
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
  StopRepeat(upt);
}

void TMain::uptTimer() {
  RepeatTick(upt, upB, -1);
}

void TMain::downBMouseDown() {
  StartRepeat(downt, +1);
}

void TMain::downBMouseUp() {
  StopRepeat(downt);
}

void TMain::downtTimer() {
  RepeatTick(downt, downB, +1);
}

void TMain::MoveToTop() {
  MoveSelectedTo(0);
}

void TMain::MoveToBottom() {
  MoveSelectedTo(CHlist.RowCount() - 1);
}

void TMain::EditEntry(int row, const channels::TChannelEntry& entry) {
  channels::TableChange change;
  change.kind = channels::TableChange::Kind::Replace;
  change.from = change.to = row;
  change.channel = RowChannel(row);
  change.before = table_.Channels.at(static_cast<std::size_t>(change.channel));
  change.after = entry;
  Change(std::move(change));
}

void TMain::Undo() {
  if (history_.IsStepOpen() || !history_.CanUndo()) {
    return;
  }
  const channels::EditStep& step = history_.Undo();
  for (auto change = step.changes.rbegin(); change != step.changes.rend(); ++change) {
    Apply(*change, false);
  }
  ShowSelection(step.selectionBefore);
  ShowSavedState();
}

void TMain::Redo() {
  if (history_.IsStepOpen() || !history_.CanRedo()) {
    return;
  }
  const channels::EditStep& step = history_.Redo();
  for (const channels::TableChange& change : step.changes) {
    Apply(change, true);
  }
  ShowSelection(step.selectionAfter);
  ShowSavedState();
}

// Save stays enabled while the list differs from what the registry holds, as far as the
// history knows: undoing back to the last Read or Save leaves nothing to save.
void TMain::ShowSavedState() {
  SaveB.SetEnabled(!history_.IsAtSavedState());
}

void TMain::CHlistRightClick(int row, POINT screen) {
  if (row < 0) {
    return;
  }
  CHlist.SelectRow(row);
  const int last = CHlist.RowCount() - 1;
  enum Command { Top = 1, Bottom, Properties, UndoCommand, RedoCommand };
  const int chosen = gui::ShowPopupMenu(Handle(), screen,
                                        {{Top, "Move to &top", row > 0},
                                         {Bottom, "Move to &bottom", row < last},
                                         {Properties, "&Properties...", true},
                                         {UndoCommand, "&Undo\tCtrl+Z", history_.CanUndo()},
                                         {RedoCommand, "&Redo\tCtrl+Y", history_.CanRedo()}});
  switch (chosen) {
    case Top:
      MoveToTop();
      break;
    case Bottom:
      MoveToBottom();
      break;
    case Properties:
      CHlistDblClick();
      break;
    case UndoCommand:
      Undo();
      break;
    case RedoCommand:
      Redo();
      break;
    default:
      break;
  }
}

bool TMain::PreTranslateMessage(MSG& message) {
  if (TakeArrowKeyUnderAlt(message)) {
    return true;
  }
  // The path box keeps Ctrl+Z for its own text.
  if (message.message == WM_KEYDOWN && GetKeyState(VK_CONTROL) < 0 &&
      message.hwnd != Reg.Handle()) {
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    if (message.wParam == 'Z') {
      shift ? Redo() : Undo();
      return true;
    }
    if (message.wParam == 'Y') {
      Redo();
      return true;
    }
  }
  return false;
}

// Alt+Up and Alt+Down move the selected channel; a gesture lasts until the arrow or Alt is
// released. The system takes a release of Alt with no key that it saw in between for Alt
// pressed alone, which opens the window's menu: after a move, the release is kept from it.
bool TMain::TakeArrowKeyUnderAlt(const MSG& message) {
  const bool arrowKey = message.wParam == VK_UP || message.wParam == VK_DOWN;
  const bool released = message.message == WM_KEYUP || message.message == WM_SYSKEYUP;
  const bool repeated = (message.lParam & (1 << 30)) != 0;
  if (message.message == WM_SYSKEYDOWN && message.wParam == VK_MENU && !repeated) {
    movedUnderAlt_ = false;
  }
  if (message.message == WM_SYSKEYDOWN && arrowKey && message.hwnd == CHlist.Handle()) {
    movedUnderAlt_ = true;
    KeyMove(message.wParam == VK_UP ? -1 : +1, !repeated);
    return true;
  }
  if (released && (arrowKey || message.wParam == VK_MENU) && keyGesture_) {
    keyGesture_ = false;
    history_.EndStep(CHlist.SelectedRow());
  }
  if (released && message.wParam == VK_MENU && movedUnderAlt_) {
    movedUnderAlt_ = false;
    return true;
  }
  return false;
}

int TMain::CHlistFindRow(int start, const std::string& typed) const {
  const int rows = CHlist.RowCount();
  const auto startsWith = [&typed](const std::string& text) {
    const int length = static_cast<int>(typed.size());
    return text.size() >= typed.size() &&
           CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, text.c_str(), length,
                          typed.c_str(), length) == CSTR_EQUAL;
  };
  for (const int column : {1, 0}) {
    for (int step = 0; step < rows; ++step) {
      const int row = (start + step) % rows;
      if (startsWith(RowText(row, column))) {
        return row;
      }
    }
  }
  return -1;
}

// The list takes over from a button that was disabled while it had the focus, so that the
// arrow keys, Alt+Up and Alt+Down and the shortcuts go on working.
HWND TMain::NextFocusAfter(const gui::Control& disabled) {
  if (&disabled != &CHlist && CHlist.RowCount() > 0 && CHlist.IsEnabled()) {
    return CHlist.Handle();
  }
  return gui::Window::NextFocusAfter(disabled);
}

void TMain::MoveChannel(int step) {
  const int from = CHlist.SelectedRow();
  if (from >= 0) {
    MoveRowTo(from, from + step);
  }
}

void TMain::MoveSelectedTo(int to) {
  const int from = CHlist.SelectedRow();
  if (from >= 0 && from != to) {
    MoveRowTo(from, to);
  }
}

void TMain::MoveRowTo(int from, int to) {
  if (to < 0 || to >= CHlist.RowCount()) {
    return;
  }
  channels::TableChange change;
  change.kind = channels::TableChange::Kind::Move;
  change.from = from;
  change.to = to;
  Change(std::move(change));
}

void TMain::KeyMove(int step, bool pressed) {
  const gui::PictureButton& button = step < 0 ? upB : downB;
  if (pressed) {
    keyGesture_ = true;
    history_.BeginStep(CHlist.SelectedRow());
  }
  if (button.IsEnabled()) {
    MoveChannel(step);
  }
}

// A change outside a gesture, such as one menu command, is a step of its own.
void TMain::Change(channels::TableChange change) {
  const bool ownStep = !history_.IsStepOpen();
  if (ownStep) {
    history_.BeginStep(CHlist.SelectedRow());
  }
  Apply(change, true);
  const int selection = change.to;
  history_.Record(std::move(change));
  ShowSelection(selection);
  if (ownStep) {
    history_.EndStep(selection);
  }
  SaveB.SetEnabled(true);
}

void TMain::Apply(const channels::TableChange& change, bool forward) {
  if (change.kind == channels::TableChange::Kind::Move) {
    const int from = forward ? change.from : change.to;
    const int to = forward ? change.to : change.from;
    channels::MoveRow(table_, from, to);
    ShowNames(std::min(from, to), std::max(from, to));
  } else {
    table_.Channels.at(static_cast<std::size_t>(change.channel)) =
        forward ? change.after : change.before;
    ShowNames(change.from, change.from);
  }
}

void TMain::ShowNames(int firstRow, int lastRow) {
  CHlist.RedrawRows(firstRow, lastRow);
}

std::string TMain::RowText(int row, int column) const {
  if (row < 0 || static_cast<std::size_t>(row) >= table_.RowChannels.size()) {
    return {};
  }
  const std::int32_t channel = RowChannel(row);
  return column == 0 ? channels::ChannelNumberText(channel)
                     : table_.Channels.at(static_cast<std::size_t>(channel)).Name;
}

// Only the selection moves to the row: the list's focus mark stays where it was.
void TMain::ShowSelection(int row) {
  if (row >= 0 && row < CHlist.RowCount()) {
    selectingMovedRow_ = true;
    CHlist.SelectRow(row);
    selectingMovedRow_ = false;
    CHlist.ScrollIntoView(row);
  }
}

// A hold that reached the end of the list gets no release, so its timer runs until the next
// tick. A row the user selects before then ends the hold: the tick must not move that row.
void TMain::EndHoldOnOtherRow(gui::Timer& timer) {
  if (timer.IsEnabled()) {
    StopRepeat(timer);
  }
}

void TMain::StartRepeat(gui::Timer& timer, int step) {
  history_.BeginStep(CHlist.SelectedRow());
  timer.SetInterval(FirstRepeatDelay);
  MoveChannel(step);
  timer.SetEnabled(true);
}

void TMain::StopRepeat(gui::Timer& timer) {
  timer.SetEnabled(false);
  history_.EndStep(CHlist.SelectedRow());
}

// At the end of the list the button is disabled and gets no release: this tick stops the timer.
void TMain::RepeatTick(gui::Timer& timer, const gui::PictureButton& button, int step) {
  timer.SetInterval(RepeatInterval);
  if (!button.IsEnabled()) {
    StopRepeat(timer);
    return;
  }
  MoveChannel(step);
}

std::string TMain::Path() {
  return Reg.Text();
}

void TMain::RemoveAllRows() {
  CHlist.SetRowCount(0);
  history_.Clear();  // the steps spoke of rows that are gone
}

// The list takes the row's number and name from the table, which the store has filled.
void TMain::AppendRow(std::int32_t, const std::string&) {
  CHlist.SetRowCount(CHlist.RowCount() + 1);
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
