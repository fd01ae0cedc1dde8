#pragma once

#include "channels/TableChange.h"

#include <cstddef>
#include <vector>

namespace channels {

// What one user gesture changed, and the selected row before and after it.
struct EditStep {
  std::vector<TableChange> changes;
  int selectionBefore = -1;
  int selectionAfter = -1;
};

// The steps since the list was read, to undo and redo. A step is opened when a gesture
// starts (a press, a key going down) and closed when it ends, however many changes it made.
class EditHistory {
 public:
  // Forgets every step.
  void Clear();

  void BeginStep();
  // A change of the open step, with the selection it found and the one it left: the step's
  // selection before is that of its first change, after that of its last.
  void Record(TableChange change, int selectionBefore, int selectionAfter);
  // Closes the open step; a step that changed nothing is dropped, and leaves what can be
  // redone alone.
  void EndStep();
  bool IsStepOpen() const { return open_; }
  // Whether the open step has changed anything yet.
  bool HasOpenChanges() const { return open_ && !open_step_.changes.empty(); }

  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < steps_.size(); }
  // The step to take back or to make again; the history moves past it. Not while a step is
  // open: the changes under way would end up in no step, or in the wrong one.
  const EditStep& Undo();
  const EditStep& Redo();

 private:
  std::vector<EditStep> steps_;
  std::size_t done_ = 0;  // steps_[0, done_) are in effect
  EditStep open_step_;
  bool open_ = false;
};

}  // namespace channels
