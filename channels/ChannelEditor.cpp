#include "channels/ChannelEditor.h"

#include "channels/Failure.h"
#include "channels/ListText.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace channels {
namespace {

bool Chosen(bool had, FlagChoice choice) {
  return choice == FlagChoice::Keep ? had : choice == FlagChoice::Set;
}

// How boxes of three states show a flag that `having` of `count` channels have.
FlagChoice ShownFor(int having, int count) {
  return having == count ? FlagChoice::Set : having == 0 ? FlagChoice::Clear : FlagChoice::Keep;
}

// The first new channel, so that its flags are a step away, or else the channel shown in the
// selected row, wherever it went; -1 for none.
int SelectionAfterMatch(const ShownOrder& matched, int selectedRow) {
  if (matched.newCount > 0) {
    return matched.matched;
  }
  const auto shown = static_cast<std::size_t>(selectedRow);
  return selectedRow >= 0 && shown < matched.rowOfShown.size() ? matched.rowOfShown[shown] : -1;
}

}  // namespace

ChannelEditor::ChannelEditor(ChannelTable& table, ListWatch* watch)
    : table_(table), watch_(watch) {
  saved_.Take(table_);
}

int ChannelEditor::RowCount() const {
  return static_cast<int>(table_.RowChannels.size());
}

std::int32_t ChannelEditor::RowChannel(int row) const {
  return table_.RowChannels.at(static_cast<std::size_t>(row));
}

const TChannelEntry& ChannelEditor::RowEntry(int row) const {
  return table_.Channels.at(static_cast<std::size_t>(RowChannel(row)));
}

// Rows are in channel order after a read, and moves never change which channel a row has.
int ChannelEditor::RowOfChannel(std::int32_t channel) const {
  const auto& rows = table_.RowChannels;
  const auto found = std::lower_bound(rows.begin(), rows.end(), channel);
  return found != rows.end() && *found == channel ? static_cast<int>(found - rows.begin()) : -1;
}

bool ChannelEditor::IsRow(int row) const {
  return row >= 0 && row < RowCount();
}

// The list is watched from before the read, so that what another program changes while it
// reads counts, and from then on also when a failure stopped the read: its rows are the
// registry's as far as it got, and a Save writes them back there.
ReadResult ChannelEditor::Read(RegistryRoot registry, const std::string& path,
                               ChannelWindow& window) {
  EndGesture();
  const bool unsavedBefore = IsUnsaved();
  std::optional<ListWatch::Armed> armed;
  if (watch_ != nullptr) {
    armed = watch_->BeforeRead(path);
  }
  ReadResult read = ReadChannels(registry, path, table_, window);
  if (read.rowsReplaced) {
    TakeReadList(read.complete, unsavedBefore);
  }
  if (armed && read.rowsReplaced) {
    watch_->ReadAt(std::move(*armed));
  } else if (armed) {
    watch_->ReadRefused(std::move(*armed));
  }
  return read;
}

// The rows a read gave are what the registry holds, under the names they were read with. A
// read that a failure stopped does not say whether the list is saved: it stays as unsaved as
// it was.
void ChannelEditor::TakeReadList(bool complete, bool unsavedBefore) {
  history_.Clear();
  saved_.Take(table_, complete || !unsavedBefore);
  table_.ReadNames.resize(table_.Channels.size());
  for (const std::int32_t channel : table_.RowChannels) {
    const auto at = static_cast<std::size_t>(channel);
    table_.ReadNames[at] = table_.Channels[at].Name;
  }
}

// The list shown goes aside while the read fills the table anew, moved rather than copied: a
// list of 10,000 is 50,000 strings. A read that did not replace the rows gets it back.
ReadInOrderResult ChannelEditor::ReadInThisOrder(RegistryRoot registry, const std::string& path,
                                                  ChannelWindow& window, FoldCase fold,
                                                  int selectedRow) {
  std::vector<TChannelEntry> shownEntries = std::exchange(table_.Channels, {});
  std::vector<std::string> shownReadNames = std::exchange(table_.ReadNames, {});
  const std::vector<std::int32_t> shownRows = table_.RowChannels;
  ReadInOrderResult result;
  result.read = Read(registry, path, window);
  if (!result.read.rowsReplaced) {
    table_.Channels = std::move(shownEntries);
    table_.ReadNames = std::move(shownReadNames);
    return result;
  }
  if (result.read.failure) {
    return result;
  }
  std::vector<ShownChannel> shown;
  shown.reserve(shownRows.size());
  for (const std::int32_t channel : shownRows) {
    const auto at = static_cast<std::size_t>(channel);
    TChannelEntry& entry = shownEntries[at];
    std::string readName = at < shownReadNames.size() ? std::move(shownReadNames[at]) : entry.Name;
    shown.push_back({std::move(readName), std::move(entry.Name), std::move(entry.Data)});
  }
  std::vector<TChannelEntry> read;
  read.reserve(static_cast<std::size_t>(RowCount()));
  for (int row = 0; row < RowCount(); ++row) {
    read.push_back(RowEntry(row));
  }
  ShownOrder& matched = result.matched = MatchToShown(shown, read, fold);
  result.selection = SelectionAfterMatch(matched, selectedRow);
  BeginGesture();
  Reorder(0, matched.order, -1, result.selection);
  TableChange rename;
  rename.kind = TableChange::Kind::Replace;
  rename.before.reserve(read.size());
  for (const int row : matched.order) {
    rename.before.push_back(std::move(read[static_cast<std::size_t>(row)]));
  }
  rename.after = std::move(matched.entries);
  if (rename.before != rename.after) {
    Change(std::move(rename), -1, result.selection);
  }
  EndGesture();
  return result;
}

// The save's own writes are not another program's: the watch of the whole list starts again
// after them, however the save ended, and the paths read or saved before stay watched.
SaveResult ChannelEditor::Save(RegistryRoot registry, const std::string& path,
                               ChannelWindow& window) {
  EndGesture();
  std::optional<ListWatch::Armed> armed;
  if (watch_ != nullptr) {
    armed = watch_->BeforeSave(path);
  }
  SaveResult saved = SaveChannels(registry, path, table_, window);
  if (armed) {
    watch_->WrittenAt(std::move(*armed));
  }
  if (saved.everyChannel) {
    saved_.Take(table_);
  } else {
    saved_.Forget();
  }
  return saved;
}

bool ChannelEditor::ChangedElsewhere(const std::string& path) {
  return watch_ != nullptr && watch_->ChangedSince(path);
}

EditShown ChannelEditor::MoveRow(int from, int to) {
  if (!IsRow(from) || !IsRow(to) || from == to) {
    return {};
  }
  TableChange change;
  change.kind = TableChange::Kind::Move;
  change.from = from;
  change.to = to;
  return Change(std::move(change), from, to);
}

EditShown ChannelEditor::ReplaceEntry(int row, const TChannelEntry& entry) {
  if (!IsRow(row) || RowEntry(row) == entry) {
    return {};
  }
  TableChange change;
  change.kind = TableChange::Kind::Replace;
  change.from = row;
  change.before = {RowEntry(row)};
  change.after = {entry};
  return Change(std::move(change), row, row);
}

EditShown ChannelEditor::TurnFlagOver(int row, Flag flag) {
  if (!IsRow(row)) {
    return {};
  }
  const ChannelFlags flags = ReadFlags(RowEntry(row).Data);
  FlagsChoice choice;
  if (flag == Flag::Preview) {
    choice.preview = flags.preview ? FlagChoice::Clear : FlagChoice::Set;
  } else {
    choice.listed = flags.listed ? FlagChoice::Clear : FlagChoice::Set;
  }
  return SetFlags(row, row, choice);
}

std::optional<FlagsChoice> ChannelEditor::FlagsFromRow(int firstRow) const {
  int withFlags = 0;
  int previewed = 0;
  int listed = 0;
  for (int row = std::max(firstRow, 0); row < RowCount(); ++row) {
    const std::string& data = RowEntry(row).Data;
    if (HasFlags(data)) {
      const ChannelFlags flags = ReadFlags(data);
      ++withFlags;
      previewed += flags.preview ? 1 : 0;
      listed += flags.listed ? 1 : 0;
    }
  }
  if (withFlags == 0) {
    return std::nullopt;
  }
  return FlagsChoice{ShownFor(previewed, withFlags), ShownFor(listed, withFlags)};
}

EditShown ChannelEditor::SetFlagsFromRow(int firstRow, FlagsChoice choice) {
  return IsRow(firstRow) ? SetFlags(firstRow, RowCount() - 1, choice) : EditShown{};
}

// The change covers the rows from the first to the last whose flags it changes; those between
// whose flags stay keep their digits, whatever they are.
EditShown ChannelEditor::SetFlags(int firstRow, int lastRow, FlagsChoice choice) {
  TableChange change;
  change.kind = TableChange::Kind::Flags;
  int firstChanged = -1;
  int lastChanged = -1;
  for (int row = firstRow; row <= lastRow; ++row) {
    const std::string& data = RowEntry(row).Data;
    if (!HasFlags(data)) {
      change.digitsBefore += '\0';
      change.digitsAfter += '\0';
      continue;
    }
    const ChannelFlags flags = ReadFlags(data);
    const ChannelFlags chosen = {Chosen(flags.preview, choice.preview),
                                 Chosen(flags.listed, choice.listed)};
    const bool changes = chosen != flags;
    change.digitsBefore += data[FlagsOffset];
    change.digitsAfter += changes ? FlagsDigit(chosen) : data[FlagsOffset];
    if (changes) {
      firstChanged = firstChanged < 0 ? row : firstChanged;
      lastChanged = row;
    }
  }
  if (firstChanged < 0) {
    return {};
  }
  const auto at = static_cast<std::size_t>(firstChanged - firstRow);
  const auto length = static_cast<std::size_t>(lastChanged - firstChanged + 1);
  change.from = firstChanged;
  change.digitsBefore = change.digitsBefore.substr(at, length);
  change.digitsAfter = change.digitsAfter.substr(at, length);
  return Change(std::move(change), firstRow, firstRow);
}

EditShown ChannelEditor::SortByName(int firstRow, SortKey textKey) {
  if (!IsRow(firstRow)) {
    return {};
  }
  std::vector<std::string> names = RowNames();
  names.erase(names.begin(), names.begin() + firstRow);
  return Reorder(firstRow, NameOrder(names, textKey), firstRow, firstRow);
}

EditShown ChannelEditor::ApplyOrder(const std::vector<int>& order, int selectedRow) {
  std::vector<bool> seen(static_cast<std::size_t>(RowCount()), false);
  if (order.size() != seen.size()) {
    throw Failure("An order of another number of rows than the list's");
  }
  int selectionAfter = -1;
  for (std::size_t at = 0; at < order.size(); ++at) {
    if (!IsRow(order[at]) || seen[static_cast<std::size_t>(order[at])]) {
      throw Failure("An order that leaves out a row");
    }
    seen[static_cast<std::size_t>(order[at])] = true;
    if (order[at] == selectedRow) {
      selectionAfter = static_cast<int>(at);
    }
  }
  return Reorder(0, order, IsRow(selectedRow) ? selectedRow : -1, selectionAfter);
}

// An order that leaves every row where it is changes nothing.
EditShown ChannelEditor::Reorder(int firstRow, std::vector<int> order, int selectionBefore,
                                 int selectionAfter) {
  if (std::is_sorted(order.begin(), order.end())) {
    return {};
  }
  TableChange change;
  change.kind = TableChange::Kind::Reorder;
  change.from = firstRow;
  change.order = std::move(order);
  return Change(std::move(change), selectionBefore, selectionAfter);
}

// A change outside a gesture is a step of its own.
EditShown ChannelEditor::Change(TableChange change, int selectionBefore, int selectionAfter) {
  const bool ownStep = !InGesture();
  if (ownStep) {
    history_.BeginStep();
  }
  const RowSpan rows = Apply(table_, change, true);
  saved_.Compare(table_, rows);
  history_.Record(std::move(change), selectionBefore, selectionAfter);
  if (ownStep) {
    history_.EndStep();
  }
  return {rows, selectionAfter};
}

void ChannelEditor::BeginGesture() {
  EndGesture();
  history_.BeginStep();
}

void ChannelEditor::EndGesture() {
  history_.EndStep();
}

// A gesture under way ends before undo or redo: its changes are the step undo takes back,
// and they leave nothing to redo.
bool ChannelEditor::CanUndo() const {
  return history_.CanUndo() || history_.HasOpenChanges();
}

bool ChannelEditor::CanRedo() const {
  return history_.CanRedo() && !history_.HasOpenChanges();
}

EditShown ChannelEditor::Undo() {
  EndGesture();
  return history_.CanUndo() ? Replay(history_.Undo(), false) : EditShown{};
}

EditShown ChannelEditor::Redo() {
  EndGesture();
  return history_.CanRedo() ? Replay(history_.Redo(), true) : EditShown{};
}

// The rows are compared once the whole step is replayed: a held button's many moves cover
// the same few rows again and again.
EditShown ChannelEditor::Replay(const EditStep& step, bool forward) {
  RowSpan rows;
  if (forward) {
    for (const TableChange& change : step.changes) {
      rows = rows.With(Apply(table_, change, true));
    }
  } else {
    for (auto change = step.changes.rbegin(); change != step.changes.rend(); ++change) {
      rows = rows.With(Apply(table_, *change, false));
    }
  }
  saved_.Compare(table_, rows);
  return {rows, forward ? step.selectionAfter : step.selectionBefore};
}

bool ChannelEditor::IsRowChanged(int row) const {
  return IsRow(row) && saved_.RowDiffers(table_, row);
}

bool ChannelEditor::IsRowUnlisted(int row) const {
  return IsRow(row) && HasFlags(RowEntry(row).Data) && !ReadFlags(RowEntry(row).Data).listed;
}

std::vector<std::string> ChannelEditor::RowNames() const {
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(RowCount()));
  for (int row = 0; row < RowCount(); ++row) {
    names.push_back(RowEntry(row).Name);
  }
  return names;
}

std::string ChannelEditor::ListText() const {
  return channels::ListText(table_);
}

}  // namespace channels
