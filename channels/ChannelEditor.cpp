#include "channels/ChannelEditor.h"

#include "channels/ListText.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

namespace channels {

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

// The list read is watched from now on, also when a failure stopped the read: its rows are
// the registry's as far as it got, and a Save writes them back there.
ReadResult ChannelEditor::Read(RegistryRoot registry, const std::string& path,
                               ChannelWindow& window) {
  EndGesture();
  const bool unsavedBefore = IsUnsaved();
  ReadResult read = ReadChannels(registry, path, table_, window);
  if (read.rowsReplaced) {
    TakeReadList(read.complete, unsavedBefore);
    WatchReadList(path);
  }
  return read;
}

// The rows a read gave are what the registry holds. A read that a failure stopped does not
// say whether the list is saved: it stays as unsaved as it was.
void ChannelEditor::TakeReadList(bool complete, bool unsavedBefore) {
  history_.Clear();
  saved_.Take(table_, complete || !unsavedBefore);
}

// The save's own writes are not another program's: the watch of the path starts again after
// them, however the save ended, and the paths read or saved before stay watched.
SaveResult ChannelEditor::Save(RegistryRoot registry, const std::string& path,
                               ChannelWindow& window) {
  EndGesture();
  SaveResult saved = SaveChannels(registry, path, table_, window);
  WatchSavedList(path);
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

void ChannelEditor::WatchReadList(const std::string& path) {
  if (watch_ != nullptr) {
    watch_->ReadAt(path);
  }
}

void ChannelEditor::WatchSavedList(const std::string& path) {
  if (watch_ != nullptr) {
    watch_->WrittenAt(path);
  }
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
  change.before = RowEntry(row);
  change.after = entry;
  return Change(std::move(change), row, row);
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
    throw std::invalid_argument("An order of another number of rows than the list's");
  }
  int selectionAfter = -1;
  for (std::size_t at = 0; at < order.size(); ++at) {
    if (!IsRow(order[at]) || seen[static_cast<std::size_t>(order[at])]) {
      throw std::invalid_argument("An order that leaves out a row");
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
