#include "channels/ChannelEditor.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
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

// A list read in full is watched from now on; one that a failure stopped is no list of the
// registry's to watch.
ReadResult ChannelEditor::Read(RegistryRoot registry, const std::string& path,
                               ChannelWindow& window) {
  EndGesture();
  const bool unsavedBefore = IsUnsaved();
  ReadResult read = ReadChannels(registry, path, table_, window);
  if (read.rowsReplaced) {
    TakeReadList(read.complete, unsavedBefore);
    if (read.failure) {
      StopWatching();
    } else {
      WatchFrom(path);
    }
  }
  return read;
}

// The rows a read gave are what the registry holds. A read that a failure stopped does not
// say whether the list is saved: it stays as unsaved as it was.
void ChannelEditor::TakeReadList(bool complete, bool unsavedBefore) {
  history_.Clear();
  saved_.Take(table_, complete || !unsavedBefore);
}

// The save's own writes are not another program's: the watch starts again after them,
// however the save ended.
SaveResult ChannelEditor::Save(RegistryRoot registry, const std::string& path,
                               ChannelWindow& window) {
  EndGesture();
  SaveResult saved = SaveChannels(registry, path, table_, window);
  WatchFrom(path);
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

void ChannelEditor::WatchFrom(const std::string& path) {
  if (watch_ != nullptr) {
    watch_->Arm(path);
  }
}

void ChannelEditor::StopWatching() {
  if (watch_ != nullptr) {
    watch_->Disarm();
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

// Each name's key is made once: making it is what a locale's order costs.
EditShown ChannelEditor::SortByName(int firstRow, const SortKey& sortKey) {
  if (!IsRow(firstRow)) {
    return {};
  }
  std::vector<std::string> keys;
  keys.reserve(static_cast<std::size_t>(RowCount() - firstRow));
  for (int row = firstRow; row < RowCount(); ++row) {
    keys.push_back(sortKey(RowEntry(row).Name));
  }
  std::vector<int> sorted(keys.size());
  std::iota(sorted.begin(), sorted.end(), 0);
  std::stable_sort(sorted.begin(), sorted.end(), [&keys](int a, int b) {
    return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)];
  });
  if (std::is_sorted(sorted.begin(), sorted.end())) {
    return {};
  }
  TableChange change;
  change.kind = TableChange::Kind::Reorder;
  change.from = firstRow;
  change.order = std::move(sorted);
  return Change(std::move(change), firstRow, firstRow);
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

std::string ChannelEditor::ListText() const {
  std::string text;
  for (int row = 0; row < RowCount(); ++row) {
    text += ChannelNumberText(RowChannel(row));
    text += '\t';
    text += RowEntry(row).Name;
    text += "\r\n";
  }
  return text;
}

}  // namespace channels
