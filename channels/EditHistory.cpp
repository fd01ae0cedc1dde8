#include "channels/EditHistory.h"

#include <stdexcept>
#include <utility>

namespace channels {

void EditHistory::Clear() {
  steps_.clear();
  done_ = 0;
  saved_ = 0;
  open_ = false;
}

void EditHistory::MarkSaved() {
  saved_ = done_;
}

void EditHistory::ForgetSavedState() {
  saved_ = NoSavedState;
}

void EditHistory::BeginStep(int selection) {
  if (open_) {
    EndStep(selection);
  }
  open_step_ = EditStep{{}, selection, selection};
  open_ = true;
}

void EditHistory::Record(TableChange change) {
  if (!open_) {
    throw std::logic_error("A table change outside a step");
  }
  open_step_.changes.push_back(std::move(change));
}

void EditHistory::EndStep(int selection) {
  if (!open_) {
    return;
  }
  open_ = false;
  if (open_step_.changes.empty()) {
    return;  // a press that moved nothing leaves what can be redone alone
  }
  open_step_.selectionAfter = selection;
  // A change after undoing makes the undone steps unreachable, the saved state among them.
  if (saved_ > done_) {
    saved_ = NoSavedState;
  }
  steps_.resize(done_);
  steps_.push_back(std::move(open_step_));
  done_ = steps_.size();
}

const EditStep& EditHistory::Undo() {
  if (!CanUndo()) {
    throw std::logic_error("Nothing to undo");
  }
  return steps_[--done_];
}

const EditStep& EditHistory::Redo() {
  if (!CanRedo()) {
    throw std::logic_error("Nothing to redo");
  }
  return steps_[done_++];
}

void MoveRow(ChannelTable& table, int from, int to) {
  const auto rows = static_cast<int>(table.RowChannels.size());
  if (from < 0 || to < 0 || from >= rows || to >= rows) {
    throw std::out_of_range("A move outside the list");
  }
  const int step = to > from ? 1 : -1;
  for (int row = from; row != to; row += step) {
    SwapChannels(table.Channels, static_cast<std::size_t>(table.RowChannels[static_cast<std::size_t>(row)]),
                 static_cast<std::size_t>(table.RowChannels[static_cast<std::size_t>(row + step)]));
  }
}

}  // namespace channels
