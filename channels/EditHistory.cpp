#include "channels/EditHistory.h"

#include "channels/Failure.h"

#include <utility>

namespace channels {

void EditHistory::Clear() {
  steps_.clear();
  done_ = 0;
  open_ = false;
}

void EditHistory::BeginStep() {
  if (open_) {
    throw Failure("A step begun inside another");
  }
  open_step_ = EditStep();
  open_ = true;
}

void EditHistory::Record(TableChange change, int selectionBefore, int selectionAfter) {
  if (!open_) {
    throw Failure("A table change outside a step");
  }
  if (open_step_.changes.empty()) {
    open_step_.selectionBefore = selectionBefore;
  }
  open_step_.selectionAfter = selectionAfter;
  open_step_.changes.push_back(std::move(change));
}

void EditHistory::EndStep() {
  if (!open_) {
    return;
  }
  open_ = false;
  if (open_step_.changes.empty()) {
    return;
  }
  // Drops the undone steps: with three steps and done_ at 1, two go.
  steps_.resize(done_);
  steps_.push_back(std::move(open_step_));
  done_ = steps_.size();
}

const EditStep& EditHistory::Undo() {
  if (open_ || !CanUndo()) {
    throw Failure("Nothing to undo");
  }
  return steps_[--done_];
}

const EditStep& EditHistory::Redo() {
  if (open_ || !CanRedo()) {
    throw Failure("Nothing to redo");
  }
  return steps_[done_++];
}

}  // namespace channels
