#include "ui/Unit1.h"

#include "channels/PastedOrder.h"
#include "gui/Clipboard.h"
#include "gui/LocaleCase.h"
#include "gui/MessageDialog.h"
#include "gui/PopupMenu.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"
#include "ui/res/resource.h"

#include <exception>
#include <optional>
#include <utility>
#include <vector>

TMain* Main = nullptr;

namespace {

// How often to look again whether the user is free to hear of a change by another program.
const UINT AskAgainInterval = 500;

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

// A name's key in the order of the user's locale, ignoring case: the system's sort key, whose
// bytes compare as the names do, without the NUL that ends it.
std::string LocaleSortKey(const std::string& name) {
  const DWORD flags = LCMAP_SORTKEY | NORM_IGNORECASE;
  const int length = static_cast<int>(name.size());
  const int size = LCMapStringA(LOCALE_USER_DEFAULT, flags, name.data(), length, nullptr, 0);
  std::string key(static_cast<std::size_t>(size), '\0');
  const int made = LCMapStringA(LOCALE_USER_DEFAULT, flags, name.data(), length, key.data(), size);
  key.resize(made > 0 ? static_cast<std::size_t>(made - 1) : 0);
  return key;
}

}  // namespace

TMain::TMain(channels::ChannelTable& table, channels::RegistryRoot registry,
             channels::KeyWatch& watch)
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
      changedt(*this),
      watch_(watch, registry.key),
      readAgain_(watch_),
      editor_(table, &watch_),
      registry_(registry),
      keyWatch_(watch),
      listKeys_(CommandKeysIn(InList)),
      pathBoxKeys_(CommandKeysIn(InPathBox)),
      otherKeys_(CommandKeysIn(OnOtherControls)),
      hold(*this, editor_, *this) {
  CHlist.cellText = [this](int row, int column) { return RowText(row, column); };
  // Bold, so that what a Save would write shows at a glance without changing what the rows
  // say; the rows' texts stay the channels' numbers and names.
  CHlist.rowMarked = [this](int row) { return editor_.IsRowChanged(row); };
  CHlist.markDescription = "Changed, not saved";
  // Grey, as folder windows show hidden files: which channels the tuner leaves out of its
  // list shows at a glance.
  CHlist.rowDimmed = [this](int row) { return editor_.IsRowUnlisted(row); };
  CHlist.dimDescription = "Not listed";
  CHlist.findRow = [this](int start, const std::string& typed) {
    return CHlistFindRow(start, typed);
  };
  // Smaller, the path box would be cut off, or Exit would slide over the About button.
  SetMinimumClientSize({RegLeft + RegWidth + SmallestGap,
                        DesignClientSize().cy - (ExitTop - (AboutTop + AboutHeight + SmallestGap))});
  CHlist.AddColumn("Channel#", 70);
  CHlist.AddColumn("Channel Name", 0);
  ShowCommandStates();
  upB.SetEnabled(false);
  downB.SetEnabled(false);
  upB.SetAccessibleName("Move up");
  downB.SetAccessibleName("Move down");
  AboutB.SetAccessibleName("About");

  CHlist.onSelectItem = [this](int row, bool selected) { CHlistSelectItem(row, selected); };
  CHlist.onDoubleClick = [this] { RunCommand(*CommandOfId(*this, PropertiesCommand)); };
  CHlist.onContextMenu = [this](int row, POINT screen) { CHlistContextMenu(row, screen); };
  CHlist.onDrop = [this](int fromRow, int toRow) { CHlistDrop(fromRow, toRow); };
  upB.onMouseDown = [this] { hold.upBMouseDown(); };
  upB.onMouseUp = [this] { hold.upBMouseUp(); };
  downB.onMouseDown = [this] { hold.downBMouseDown(); };
  downB.onMouseUp = [this] { hold.downBMouseUp(); };
  changedt.onTimer = [this] { changedtTimer(); };
}

// Out of line, so that the callers share one copy of what destroys the many controls.
TMain::~TMain() = default;

// A command may leave nothing unsaved over a change not told yet, or follow a path typed into
// the box whose list changed: the question comes once it is through.
void TMain::RunCommand(const MainCommand& command) {
  hold.End();
  if (IsCommandEnabled(command, CurrentCommandState())) {
    (this->*command.handler)();
  }
  ShowCommandStates();
  AskToReadAgainWhenFree();
}

CommandState TMain::CurrentCommandState() const {
  CommandState state;
  state.selectedRow = CHlist.SelectedRow();
  state.rowCount = CHlist.RowCount();
  state.unsaved = editor_.IsUnsaved();
  state.canUndo = editor_.CanUndo();
  state.canRedo = editor_.CanRedo();
  if (state.selectedRow >= 0 && state.selectedRow < editor_.RowCount()) {
    const std::string& data = editor_.RowEntry(state.selectedRow).Data;
    const channels::ChannelFlags flags = channels::ReadFlags(data);
    state.selectedHasFlags = channels::HasFlags(data);
    state.selectedPreview = flags.preview;
    state.selectedListed = flags.listed;
  }
  return state;
}

void TMain::OnCommand(WORD id) {
  const MainCommand* command = CommandOfId(*this, id);
  if (command != nullptr) {
    RunCommand(*command);
  }
}

// The list shows the rows of the read once it is through, and from the first row: a failure
// that stopped the read part way shows the rows it read.
void TMain::ReadBClick() {
  channels::ReadResult read;
  {
    const gui::ListView::RedrawPause pause(CHlist);
    read = editor_.Read(registry_, Reg.Text(), *this);
    if (read.rowsReplaced) {
      ShowReadRows();
    }
  }
  if (read.failure) {
    std::rethrow_exception(read.failure);
  }
}

void TMain::ShowReadRows() {
  CHlist.SetRowCount(0);
  CHlist.SetRowCount(editor_.RowCount());
}

void TMain::SaveBClick() {
  SaveList();
}

// Whether every channel was written. The rows the save wrote lose their marks. A list that
// another program changed since it was read is written over only if the user says so.
bool TMain::SaveList() {
  const std::string path = Reg.Text();
  if (editor_.ChangedElsewhere(path) &&
      gui::ShowMessageDialog(
          Handle(), gui::MessageDialogKind::Confirmation,
          "The channel list in the registry has changed since it was read. Save anyway?") !=
          gui::MessageDialogAnswer::Yes) {
    return false;
  }
  const channels::SaveResult saved = editor_.Save(registry_, path, *this);
  InvalidateRect(CHlist.Handle(), nullptr, TRUE);
  if (saved.failure) {
    std::rethrow_exception(saved.failure);
  }
  return saved.everyChannel;
}

// A save that did not write every channel keeps the window open, with the list as it is, so
// that the user can save it elsewhere.
void TMain::ExitBClick() {
  if (editor_.IsUnsaved() &&
      gui::ShowMessageDialog(Handle(), gui::MessageDialogKind::Confirmation, "Save changes?") ==
          gui::MessageDialogAnswer::Yes &&
      !SaveList()) {
    return;
  }
  Close();
}

void TMain::AboutBClick() {
  aboutF->Open(*this);
}

// A HANDLE is the watch's void*.
std::vector<HANDLE> TMain::Events() const {
  return keyWatch_.Events();
}

void TMain::OnEventSet() {
  readAgain_.NewsCame();
  AskToReadAgainWhenFree();
}

void TMain::changedtTimer() {
  AskToReadAgainWhenFree();
}

// Yes reads the path the box shows, which is the path asked about.
void TMain::AskToReadAgainWhenFree() {
  const std::string path = Reg.Text();
  const bool due = readAgain_.AsksAbout(path, editor_.IsUnsaved());
  if (due && !IsFreeToAnswer()) {
    AskToReadAgainLater();
    return;
  }
  changedt.SetEnabled(false);
  if (!due) {
    return;
  }
  const bool yes =
      gui::ShowMessageDialog(
          Handle(), gui::MessageDialogKind::Confirmation,
          "The channel list in the registry has changed since it was read. Read it again?") ==
      gui::MessageDialogAnswer::Yes;
  readAgain_.Answered(path);
  if (yes) {
    RunCommand(*CommandOfId(*this, ReadCommand));
  }
}

// From the loop, once what the user is doing is through; an edit made outside a command, by a
// drop, a hold or the properties, may have left nothing unsaved.
void TMain::AskToReadAgainLater() {
  changedt.SetInterval(AskAgainInterval);
  changedt.SetEnabled(true);
}

// Not while a dialog, a box, the list's menu, a drag or a hold is under way, nor while the
// user works in another program.
bool TMain::IsFreeToAnswer() const {
  return TakesCommands() && GetForegroundWindow() == Handle() && !hold.IsUnderWay() &&
         !CHlist.IsDragging() && GetCapture() == nullptr;
}

void TMain::CHlistDblClick() {
  const int row = CHlist.SelectedRow();
  if (row < 0) {
    return;
  }
  EditF->Open(*this, editor_.RowChannel(row), editor_.RowEntry(row),
              [this](const std::string& name, channels::ChannelFlags flags) {
                EditFConfirmed(name, flags);
              });
}

void TMain::EditFConfirmed(const std::string& name, channels::ChannelFlags flags) {
  const int row = CHlist.SelectedRow();
  if (row < 0) {
    return;
  }
  channels::TChannelEntry entry = editor_.RowEntry(row);
  channels::WriteFlags(entry.Data, flags);
  entry.Name = name;
  ShowChange(editor_.ReplaceEntry(row, entry));
}

void TMain::CHlistDrop(int fromRow, int toRow) {
  hold.End();
  ShowChange(editor_.MoveRow(fromRow, toRow));
}

// A row the user selects ends a hold: one that reached the end of the list gets no release,
// and it may not move the row the user chose.
void TMain::CHlistSelectItem(int row, bool selected) {
  if (!selected) {
    return;  // the buttons keep their state until another row is selected
  }
  if (!selectingMovedRow_) {
    hold.RowSelected();
  }
  upB.SetEnabled(row > 0);
  downB.SetEnabled(row < CHlist.RowCount() - 1);
}

void TMain::MoveChannelUp() {
  MoveSelected(-1);
}

void TMain::MoveChannelDown() {
  MoveSelected(+1);
}

void TMain::MoveToTop() {
  MoveSelectedTo(0);
}

void TMain::MoveToBottom() {
  MoveSelectedTo(CHlist.RowCount() - 1);
}

void TMain::MoveToChannelNumber() {
  const int row = CHlist.SelectedRow();
  if (row < 0) {
    return;
  }
  MoveToF->Open(*this, editor_.RowChannel(row), editor_.RowChannel(editor_.RowCount() - 1),
                [this](std::int32_t channel) { return editor_.RowOfChannel(channel) >= 0; },
                [this](std::int32_t channel) { MoveToFChosen(channel); });
}

void TMain::MoveToFChosen(std::int32_t channel) {
  MoveSelectedTo(editor_.RowOfChannel(channel));
}

void TMain::SortByName() {
  const int row = CHlist.SelectedRow();
  if (row >= 0) {
    ShowChange(editor_.SortByName(row, LocaleSortKey));
  }
}

void TMain::CopyList() {
  gui::PutOnClipboard(Handle(), editor_.ListText());
}

// The order applies whole, as one step, or not at all; lines that named nothing are told once
// the list shows the new order.
void TMain::PasteOrder() {
  const std::optional<std::string> text = gui::TextOnClipboard(Handle());
  if (!text || text->empty()) {
    Warn("The clipboard holds no text.");
    return;
  }
  const channels::PastedOrder pasted =
      channels::OrderFromPaste(*text, editor_.RowNames(), gui::LowerCaseInLocale);
  if (!pasted.NamedAny()) {
    Warn("No line of the text on the clipboard names a channel of the list.");
    return;
  }
  ShowChange(editor_.ApplyOrder(pasted.order, CHlist.SelectedRow()));
  if (pasted.unnamedLines > 0) {
    Warn(channels::UnnamedLinesText(pasted));
  }
}

void TMain::FindChannel() {
  FindF->Open(*this, findText_, [this](const std::string& text) {
    findText_ = text;
    return FindRow(channels::FindDirection::Next, text);
  });
}

void TMain::FindNext() {
  FindAgain(channels::FindDirection::Next);
}

void TMain::FindPrevious() {
  FindAgain(channels::FindDirection::Previous);
}

// Without a text looked for yet, the dialog asks for one.
void TMain::FindAgain(channels::FindDirection direction) {
  if (findText_.empty()) {
    FindChannel();
  } else if (!FindRow(direction, findText_)) {
    Warn(NoChannelNameContains(findText_));
  }
}

// The row found is selected and shown as a click would, so that the arrow keys go on from it.
bool TMain::FindRow(channels::FindDirection direction, const std::string& text) {
  const int found = channels::FindName(editor_.RowNames(), CHlist.SelectedRow(), direction, text,
                                       gui::LowerCaseInLocale);
  if (found < 0) {
    return false;
  }
  CHlist.SelectAndFocus(found);
  return true;
}

void TMain::TurnListedOver() {
  TurnSelectedFlagOver(channels::Flag::Listed);
}

void TMain::TurnPreviewOver() {
  TurnSelectedFlagOver(channels::Flag::Preview);
}

void TMain::TurnSelectedFlagOver(channels::Flag flag) {
  const int row = CHlist.SelectedRow();
  if (row >= 0) {
    ShowChange(editor_.TurnFlagOver(row, flag));
  }
}

void TMain::FlagsFromHereDown() {
  const int row = CHlist.SelectedRow();
  if (row < 0) {
    return;
  }
  FlagsF->Open(*this, editor_.RowChannel(row), editor_.RowChannel(editor_.RowCount() - 1),
               editor_.FlagsFromRow(row),
               [this](channels::FlagsChoice choice) { FlagsFChosen(choice); });
}

void TMain::FlagsFChosen(channels::FlagsChoice choice) {
  const int row = CHlist.SelectedRow();
  if (row >= 0) {
    ShowChange(editor_.SetFlagsFromRow(row, choice));
  }
}

void TMain::Undo() {
  ShowChange(editor_.Undo());
}

void TMain::Redo() {
  ShowChange(editor_.Redo());
}

void TMain::CHlistContextMenu(int row, POINT screen) {
  hold.End();
  if (row >= 0) {
    CHlist.SelectRow(row);
  }
  const CommandState state = CurrentCommandState();
  std::vector<gui::MenuItem> items;
  for (const MainCommand& command : MainCommands()) {
    if (command.menuText == nullptr) {
      continue;
    }
    if (command.separatorBefore) {
      items.push_back({});
    }
    items.push_back({command.id, MenuItemText(command), IsCommandEnabled(command, state),
                     IsCommandChecked(command, state)});
  }
  const MainCommand* chosen = CommandOfId(*this, static_cast<WORD>(
                                                     gui::ShowPopupMenu(Handle(), screen, items)));
  if (chosen != nullptr) {
    RunCommand(*chosen);
  }
}

bool TMain::PreTranslateMessage(MSG& message) {
  return hold.TakeKey(message) || TakeCommandKey(message);
}

// The path box keeps the keys it edits with (Ctrl+Z, Ctrl+C), and Enter there reads; Enter on
// a button presses it. A space typed into a name that the list is finding is part of it.
bool TMain::TakeCommandKey(MSG& message) {
  if (CHlist.TakesAsText(message)) {
    return false;
  }
  if (IsHeldCheckItemKey(message)) {
    return true;
  }
  const gui::Accelerators& keys = message.hwnd == CHlist.Handle() ? listKeys_
                                  : message.hwnd == Reg.Handle()  ? pathBoxKeys_
                                                                  : otherKeys_;
  return keys.Translate(Handle(), message);
}

// Held down, the key of a check item turns it over once, as a held Space checks a box once:
// the keyboard's repeats of it run nothing.
bool TMain::IsHeldCheckItemKey(const MSG& message) const {
  constexpr LPARAM WasDown = 1 << 30;
  if (message.message != WM_KEYDOWN || (message.lParam & WasDown) == 0) {
    return false;
  }
  const KeyPlace place = message.hwnd == CHlist.Handle() ? InList
                         : message.hwnd == Reg.Handle()  ? InPathBox
                                                         : OnOtherControls;
  BYTE modifiers = 0;
  for (const auto& [key, modifier] : {std::pair<int, BYTE>{VK_CONTROL, FCONTROL},
                                      {VK_SHIFT, FSHIFT}, {VK_MENU, FALT}}) {
    if (GetKeyState(key) < 0) {
      modifiers = static_cast<BYTE>(modifiers | modifier);
    }
  }
  return TurnsACheckItemOver(place, modifiers, static_cast<WORD>(message.wParam));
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

// The failure ended the command part way: what it had changed stays changed, the hold it
// was part of is a step, and Save says whether the list is saved.
void TMain::OnFailure() {
  hold.End();
  ShowCommandStates();
}

bool TMain::CanMove(int step) const {
  return (step < 0 ? upB : downB).IsEnabled();
}

// The arrow buttons leave the list's focus mark where it was; Alt and the arrow keys take it
// along.
void TMain::MoveSelected(int step) {
  const int from = CHlist.SelectedRow();
  if (from >= 0) {
    ShowChange(editor_.MoveRow(from, from + step), hold.ByKeys());
  }
}

void TMain::MoveSelectedTo(int to) {
  const int from = CHlist.SelectedRow();
  if (from >= 0) {
    ShowChange(editor_.MoveRow(from, to));
  }
}

// The list's focus mark goes along with the selection, so that the arrow keys go on from the
// channel the command moved, unless told otherwise.
void TMain::ShowChange(const channels::EditShown& shown, bool withFocusMark) {
  if (!shown.Changed()) {
    return;
  }
  CHlist.RedrawRows(shown.rows.first, shown.rows.last);
  const int row = shown.selection;
  if (row >= 0 && row < CHlist.RowCount()) {
    selectingMovedRow_ = true;
    withFocusMark ? CHlist.SelectAndFocus(row) : CHlist.SelectRow(row);
    selectingMovedRow_ = false;
    CHlist.ScrollIntoView(row);
  }
  ShowCommandStates();
  AskToReadAgainLater();
}

// The buttons of commands that are not always enabled. The arrow buttons are no commands:
// they switch only when a row becomes selected.
void TMain::ShowCommandStates() {
  const CommandState state = CurrentCommandState();
  for (const MainCommand& command : MainCommands()) {
    if (command.button != nullptr && command.enabled != EnabledWhen::Always) {
      command.button(*this).SetEnabled(IsCommandEnabled(command, state));
    }
  }
}

std::string TMain::RowText(int row, int column) const {
  if (row < 0 || row >= editor_.RowCount()) {
    return {};
  }
  return column == 0 ? channels::ChannelNumberText(editor_.RowChannel(row))
                     : editor_.RowEntry(row).Name;
}

void TMain::Warn(const std::string& text) {
  gui::ShowMessageDialog(Handle(), gui::MessageDialogKind::Warning, text);
}

void TMain::ShowMessage(channels::MessageKind kind, const std::string& text) {
  const auto dialogKind = kind == channels::MessageKind::Warning ? gui::MessageDialogKind::Warning
                                                                 : gui::MessageDialogKind::Error;
  gui::ShowMessageDialog(Handle(), dialogKind, text);
}

void TMain::DisableSave() {
  SaveB.SetEnabled(false);
}
