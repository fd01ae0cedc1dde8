#include "channels/Session.h"

#include "channels/CountText.h"
#include "channels/PastedOrder.h"

#include <algorithm>
#include <exception>

namespace channels {
namespace {

// How often to look again whether the user is free to hear of a change by another program.
const unsigned AskAgainInterval = 500;

const char* const ChangedText = "The channel list in the registry has changed since it was read.";

const unsigned EveryAnswer = OffersYes | OffersYesInMyOrder | OffersNo;

// A Save never writes "Channel Range": over a list of another length it would leave a mix.
std::string OtherRangeText(std::int32_t now, std::int32_t read) {
  const auto count = [](std::int32_t range) {
    return CountText(static_cast<std::size_t>(std::max(range, -1) + 1));
  };
  return std::string(ChangedText) + " It now has " + count(now) + " channels instead of " +
         count(read) + ", so saving would leave a mix of both lists. Read it again in your order?";
}

SessionTimer RepeatOf(int step) {
  return step < 0 ? SessionTimer::Up : SessionTimer::Down;
}

}  // namespace

Session::Session(ChannelTable& table, RegistryRoot registry, KeyWatch& watch,
                 const Locale& locale, SessionView& view)
    : registry_(registry),
      locale_(locale),
      view_(view),
      watch_(watch, registry.key),
      readAgain_(watch_),
      editor_(table, &watch_),
      hold_(editor_, *this) {}

CommandState Session::State() const {
  return StateAt(selected_);
}

CommandState Session::StateAt(int row) const {
  CommandState state;
  state.selectedRow = row;
  state.rowCount = editor_.RowCount();
  state.unsaved = editor_.IsUnsaved();
  state.canUndo = editor_.CanUndo();
  state.canRedo = editor_.CanRedo();
  if (row >= 0 && row < editor_.RowCount()) {
    const std::string& data = editor_.RowEntry(row).Data;
    const ChannelFlags flags = ReadFlags(data);
    state.selectedHasFlags = HasFlags(data);
    state.selectedPreview = flags.preview;
    state.selectedListed = flags.listed;
  }
  return state;
}

bool Session::IsEnabled(CommandId id) const {
  const Command* command = CommandOf(id);
  return command != nullptr && IsCommandEnabled(*command, State());
}

bool Session::IsChecked(CommandId id) const {
  const Command* command = CommandOf(id);
  return command != nullptr && IsCommandChecked(*command, State());
}

bool Session::CanMove(int step) const {
  return IsEnabledIn(step < 0 ? EnabledWhen::NotFirst : EnabledWhen::NotLast, arrows_);
}

// A command may leave nothing unsaved over a change not told yet, or follow a path typed into
// the box whose list changed: the question comes once it is through.
void Session::Run(CommandId id) {
  hold_.End();
  const Command* command = CommandOf(id);
  if (command != nullptr && IsCommandEnabled(*command, State())) {
    (this->*command->run)();
  }
  view_.ShowCommandStates();
  AskToReadAgainWhenFree();
}

void Session::Failed() {
  hold_.End();
  view_.ShowCommandStates();
}

void Session::MenuOpens() {
  hold_.End();
}

// A row the user selects ends a hold: one that reached the end of the list gets no release,
// and it may not move the row the user chose.
void Session::RowSelected(int row) {
  if (selecting_) {
    return;
  }
  selected_ = row;
  arrows_ = StateAt(row);
  hold_.End();
  view_.ShowCommandStates();
}

// The arrow buttons keep their state until another row is selected.
void Session::RowUnselected(int row) {
  if (!selecting_ && row == selected_) {
    selected_ = -1;
  }
}

void Session::RowDropped(int fromRow, int toRow) {
  hold_.End();
  ShowChange(editor_.MoveRow(fromRow, toRow));
}

std::string Session::CellText(int row, int column) const {
  if (row < 0 || row >= editor_.RowCount()) {
    return {};
  }
  return column == 0 ? ChannelNumberText(editor_.RowChannel(row)) : editor_.RowEntry(row).Name;
}

int Session::RowStartingWith(int start, const std::string& typed) const {
  const int rows = editor_.RowCount();
  for (const int column : {1, 0}) {
    for (int step = 0; step < rows; ++step) {
      const int row = (start + step) % rows;
      if (locale_.startsWith(CellText(row, column), typed)) {
        return row;
      }
    }
  }
  return -1;
}

void Session::ArrowDown(int step) {
  hold_.ButtonDown(step);
}

void Session::ArrowUp(int step) {
  hold_.ButtonUp(step);
}

void Session::ArrowLost(int step) {
  hold_.ButtonLost(step);
}

void Session::AltArrowDown(int step, bool repeated) {
  hold_.KeyDown(step, repeated);
}

void Session::AltArrowUp() {
  hold_.KeyUp();
}

// The releases of the keys held go to the window that took the keyboard.
void Session::Deactivated() {
  hold_.End();
}

void Session::Tick(SessionTimer timer) {
  switch (timer) {
    case SessionTimer::Up:
      hold_.Tick(-1);
      break;
    case SessionTimer::Down:
      hold_.Tick(+1);
      break;
    case SessionTimer::ReadAgain:
      readAgain_.Still();
      AskToReadAgainWhenFree();
      break;
  }
}

// The question waits until the lists have been still for a while: another program rewriting
// its list writes for seconds, and the question is about the list it leaves.
void Session::RegistryNotice() {
  if (readAgain_.NewsCame()) {
    view_.StopTimer(SessionTimer::ReadAgain);
    view_.RunTimer(SessionTimer::ReadAgain, ReadAgainQuestion::StillTime);
  }
}

void Session::Read() {
  ShowRead([this] { return editor_.Read(registry_, view_.Path(), view_); });
}

// The list shows the rows of the read once it is through, and from the first row: a failure
// that stopped the read part way shows the rows it read.
void Session::ShowRead(const std::function<ReadResult()>& read) {
  view_.PausePainting(true);
  const ReadResult done = read();
  if (done.rowsReplaced) {
    selected_ = -1;
    view_.ShowRows(editor_.RowCount());
  }
  view_.PausePainting(false);
  if (done.failure) {
    std::rethrow_exception(done.failure);
  }
}

// What did not match is told once the list shows the result, with the first new channel
// selected, so that the flags from there down are a step away.
void Session::ReadInThisOrder() {
  ReadInOrderResult result;
  ShowRead([&] {
    result = editor_.ReadInThisOrder(registry_, view_.Path(), view_, locale_.foldCase, selected_);
    return result.read;
  });
  if (!result.read.rowsReplaced) {
    return;
  }
  if (result.selection >= 0) {
    Select(result.selection, true);
  }
  const int firstNew = result.matched.matched;
  const std::string told = UnmatchedText(
      result.matched, firstNew < editor_.RowCount() ? editor_.RowChannel(firstNew) : 0);
  if (!told.empty()) {
    Warn(told);
  }
}

void Session::Save() {
  SaveList();
}

// Whether every channel was written. The rows the save wrote lose their marks.
bool Session::SaveList() {
  const std::string path = view_.Path();
  if (editor_.ChangedElsewhere(path) && !SaveListOver(path)) {
    return false;
  }
  const SaveResult saved = editor_.Save(registry_, path, view_);
  view_.PaintRows({0, editor_.RowCount() - 1});
  if (saved.failure) {
    std::rethrow_exception(saved.failure);
  }
  return saved.everyChannel;
}

// A list that another program changed since it was read is written over only if the user says
// so; one of another length never is. The user's list may instead go on the new one.
bool Session::SaveListOver(const std::string& path) {
  const std::optional<std::int32_t> range = ChannelRangeAt(registry_, path);
  const std::int32_t readRange = editor_.Table().ChannelRange;
  const bool otherRange = range && *range != readRange;
  const Answer answer =
      otherRange ? view_.Ask({OtherRangeText(*range, readRange), OffersYesInMyOrder | OffersNo})
                 : view_.Ask({std::string(ChangedText) + " Save anyway?", EveryAnswer});
  if (answer == Answer::YesInMyOrder) {
    ReadInThisOrder();
  }
  return answer == Answer::Yes;
}

// A save that did not write every channel keeps the window open, with the list as it is, so
// that the user can save it elsewhere.
void Session::Exit() {
  if (editor_.IsUnsaved() && view_.Ask({"Save changes?"}) == Answer::Yes &&
      !SaveList()) {
    return;
  }
  view_.Quit();
}

void Session::About() {
  view_.OpenAbout();
}

void Session::MoveChannelUp() {
  MoveSelected(-1);
}

void Session::MoveChannelDown() {
  MoveSelected(+1);
}

// The arrow buttons leave the list's focus mark where it was; Alt and the arrow keys take it
// along.
void Session::MoveSelected(int step) {
  if (selected_ >= 0) {
    ShowChange(editor_.MoveRow(selected_, selected_ + step), hold_.ByKeys());
  }
}

void Session::RepeatEvery(int step, unsigned milliseconds) {
  view_.RunTimer(RepeatOf(step), milliseconds);
}

void Session::StopRepeat(int step) {
  view_.StopTimer(RepeatOf(step));
}

void Session::MoveToTop() {
  MoveSelectedTo(0);
}

void Session::MoveToBottom() {
  MoveSelectedTo(editor_.RowCount() - 1);
}

void Session::MoveSelectedTo(int row) {
  if (selected_ >= 0) {
    ShowChange(editor_.MoveRow(selected_, row));
  }
}

void Session::MoveToNumber() {
  if (selected_ >= 0) {
    view_.OpenMoveTo(editor_.RowChannel(selected_), editor_.RowChannel(editor_.RowCount() - 1));
  }
}

void Session::MoveToChosen(std::int32_t channel) {
  MoveSelectedTo(editor_.RowOfChannel(channel));
}

void Session::SortByName() {
  if (selected_ >= 0) {
    ShowChange(editor_.SortByName(selected_, locale_.sortKey));
  }
}

void Session::Properties() {
  if (selected_ >= 0) {
    view_.OpenProperties(editor_.RowChannel(selected_), editor_.RowEntry(selected_));
  }
}

void Session::PropertiesConfirmed(const std::string& name, ChannelFlags flags) {
  if (selected_ < 0) {
    return;
  }
  TChannelEntry entry = editor_.RowEntry(selected_);
  WriteFlags(entry.Data, flags);
  entry.Name = name;
  ShowChange(editor_.ReplaceEntry(selected_, entry));
}

void Session::TurnListedOver() {
  TurnSelectedFlagOver(Flag::Listed);
}

void Session::TurnPreviewOver() {
  TurnSelectedFlagOver(Flag::Preview);
}

void Session::TurnSelectedFlagOver(Flag flag) {
  if (selected_ >= 0) {
    ShowChange(editor_.TurnFlagOver(selected_, flag));
  }
}

void Session::FlagsFromHereDown() {
  if (selected_ >= 0) {
    view_.OpenFlags(editor_.RowChannel(selected_), editor_.RowChannel(editor_.RowCount() - 1),
                    editor_.FlagsFromRow(selected_));
  }
}

void Session::FlagsChosen(FlagsChoice choice) {
  if (selected_ >= 0) {
    ShowChange(editor_.SetFlagsFromRow(selected_, choice));
  }
}

void Session::Undo() {
  ShowChange(editor_.Undo());
}

void Session::Redo() {
  ShowChange(editor_.Redo());
}

void Session::CopyList() {
  view_.PutOnClipboard(editor_.ListText());
}

// The order applies whole, as one step, or not at all; lines that named nothing are told once
// the list shows the new order.
void Session::PasteOrder() {
  const std::optional<std::string> text = view_.ClipboardText();
  if (!text || text->empty()) {
    Warn("The clipboard holds no text.");
    return;
  }
  const PastedOrder pasted = OrderFromPaste(*text, editor_.RowNames(), locale_.foldCase);
  if (!pasted.NamedAny()) {
    Warn("No line of the text on the clipboard names a channel of the list.");
    return;
  }
  ShowChange(editor_.ApplyOrder(pasted.order, selected_));
  if (pasted.unnamedLines > 0) {
    Warn(UnnamedLinesText(pasted));
  }
}

void Session::Find() {
  view_.OpenFind(findText_);
}

// Every text tried is the one F3 goes on with, found or not.
bool Session::FindTried(const std::string& text) {
  findText_ = text;
  return FoundRow(FindDirection::Next, text) >= 0;
}

// The row found is selected and shown as a click would, so that the arrow keys go on from it.
void Session::FindChosen(const std::string& text) {
  const int found = FoundRow(FindDirection::Next, text);
  if (found >= 0) {
    Select(found, true);
  }
}

void Session::FindNext() {
  FindAgain(FindDirection::Next);
}

void Session::FindPrevious() {
  FindAgain(FindDirection::Previous);
}

// Without a text looked for yet, the dialog asks for one.
void Session::FindAgain(FindDirection direction) {
  if (findText_.empty()) {
    Find();
    return;
  }
  const int found = FoundRow(direction, findText_);
  if (found < 0) {
    Warn(NoChannelNameContains(findText_));
    return;
  }
  Select(found, true);
}

int Session::FoundRow(FindDirection direction, const std::string& text) const {
  return FindName(editor_.RowNames(), selected_, direction, text, locale_.foldCase);
}

// Yes reads the path the box shows, which is the path asked about. While the lists are not
// still yet, the timer that waits for it asks.
void Session::AskToReadAgainWhenFree() {
  if (readAgain_.IsSettling()) {
    return;
  }
  const std::string path = view_.Path();
  const bool due = readAgain_.AsksAbout(path, editor_.IsUnsaved());
  if (due && !IsFreeToAnswer()) {
    AskToReadAgainLater();
    return;
  }
  view_.StopTimer(SessionTimer::ReadAgain);
  if (!due) {
    return;
  }
  const Answer answer = view_.Ask({std::string(ChangedText) + " Read it again?", EveryAnswer});
  readAgain_.Answered(path);
  if (answer == Answer::Yes) {
    Run(ReadCommand);
  } else if (answer == Answer::YesInMyOrder) {
    Run(ReadInOrderCommand);
  }
}

// From the loop, once what the user is doing is through; an edit made outside a command, by a
// drop, a hold or a dialog, may have left nothing unsaved.
void Session::AskToReadAgainLater() {
  if (!readAgain_.IsSettling()) {
    view_.RunTimer(SessionTimer::ReadAgain, AskAgainInterval);
  }
}

// Not while the user holds an arrow, nor while the window says the user is busy.
bool Session::IsFreeToAnswer() const {
  return !hold_.IsUnderWay() && view_.IsUserFree();
}

// The list's focus mark goes along with the selection, so that the arrow keys go on from the
// channel the command moved, unless told otherwise.
void Session::ShowChange(const EditShown& shown, bool withFocusMark) {
  if (!shown.Changed()) {
    return;
  }
  view_.PaintRows(shown.rows);
  if (shown.selection >= 0 && shown.selection < editor_.RowCount()) {
    Select(shown.selection, withFocusMark);
  }
  view_.ShowCommandStates();
  AskToReadAgainLater();
}

void Session::Select(int row, bool withFocusMark) {
  selected_ = row;
  arrows_ = StateAt(row);
  selecting_ = true;
  view_.ShowSelection(row, withFocusMark);
  selecting_ = false;
}

void Session::Warn(const std::string& text) {
  view_.ShowMessage(MessageKind::Warning, text);
}

}  // namespace channels
