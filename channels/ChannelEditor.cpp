#include "channels/ChannelEditor.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <utility>
#include <vector>

namespace channels {
namespace {

// Passes everything on to the window, noting whether the read got as far as removing the rows.
class ReadRelay final : public ChannelWindow {
 public:
  explicit ReadRelay(ChannelWindow& window) : window_(window) {}

  bool RowsRemoved() const { return rowsRemoved_; }

  std::string Path() override { return window_.Path(); }
  void RemoveAllRows() override {
    rowsRemoved_ = true;
    window_.RemoveAllRows();
  }
  void AppendRow(std::int32_t channel, const std::string& name) override {
    window_.AppendRow(channel, name);
  }
  void ShowMessage(MessageKind kind, const std::string& text) override {
    window_.ShowMessage(kind, text);
  }
  void DisableSave() override { window_.DisableSave(); }

 private:
  ChannelWindow& window_;
  bool rowsRemoved_ = false;
};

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

// The list read is watched from now on, also when a failure stopped the read: its rows are
// the registry's as far as it got, and a Save writes them back there.
bool ChannelEditor::Read(RegistryRoot registry, ChannelWindow& window) {
  EndGesture();
  const bool unsavedBefore = IsUnsaved();
  const std::string path = window.Path();
  ReadRelay relay(window);
  bool complete = false;
  try {
    complete = ReadChannels(registry, table_, relay);
  } catch (...) {
    if (relay.RowsRemoved()) {
      TakeReadList(false, unsavedBefore);
      WatchReadList(path);
    }
    throw;
  }
  if (relay.RowsRemoved()) {
    TakeReadList(complete, unsavedBefore);
    WatchReadList(path);
  }
  return complete;
}

// The rows a read gave are what the registry holds. A read that a failure stopped does not
// say whether the list is saved: it stays as unsaved as it was.
void ChannelEditor::TakeReadList(bool complete, bool unsavedBefore) {
  history_.Clear();
  saved_.Take(table_, complete || !unsavedBefore);
}

// The save's own writes are not another program's: the watch of the path starts again after
// them, however the save ended, and the paths read or saved before stay watched.
bool ChannelEditor::Save(RegistryRoot registry, ChannelWindow& window) {
  EndGesture();
  const std::string path = window.Path();
  bool everyChannel = false;
  try {
    everyChannel = SaveChannels(registry, table_, window);
  } catch (...) {
    saved_.Forget();
    WatchSavedList(path);
    throw;
  }
  WatchSavedList(path);
  if (everyChannel) {
    saved_.Take(table_);
  } else {
    saved_.Forget();
  }
  return everyChannel;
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
