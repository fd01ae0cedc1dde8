#pragma once

#include "channels/ChannelTable.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace channels {

// One change the user made to the table.
struct TableChange {
  enum class Kind {
    // The channel in row `from` went to row `to`; the rows between moved one place towards
    // `from`. A move to a neighbouring row is the exchange of the two.
    Move,
    // The entry of `channel` went from `before` to `after`.
    Replace,
  };

  Kind kind = Kind::Move;
  int from = 0;
  int to = 0;
  std::int32_t channel = 0;
  TChannelEntry before;
  TChannelEntry after;
};

// What one user gesture changed, and the selected row before and after it.
struct EditStep {
  std::vector<TableChange> changes;
  int selectionBefore = -1;
  int selectionAfter = -1;
};

// The steps since the list was read, to undo and redo. A step is opened when a gesture
// starts (a press, a key going down) and closed when it ends, however many changes it made.
// It also knows which of its states the registry holds: the one read, or the one last saved.
class EditHistory {
 public:
  // Forgets every step; the table is as the registry holds it.
  void Clear();

  // The state now in effect is the one the registry holds.
  void MarkSaved();
  // The registry holds none of the states, as after a save that stopped part way.
  void ForgetSavedState();
  bool IsAtSavedState() const { return !open_ && saved_ == done_; }

  void BeginStep(int selection);
  void Record(TableChange change);
  // Closes the open step; a step that changed nothing is dropped.
  void EndStep(int selection);
  bool IsStepOpen() const { return open_; }

  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < steps_.size(); }
  // The step to take back or to make again; the history moves past it.
  const EditStep& Undo();
  const EditStep& Redo();

 private:
  std::vector<EditStep> steps_;
  std::size_t done_ = 0;  // steps_[0, done_) are in effect
  static constexpr std::size_t NoSavedState = static_cast<std::size_t>(-1);
  std::size_t saved_ = 0;  // the value of done_ whose state the registry holds
  EditStep open_step_;
  bool open_ = false;
};

// Moves the channel shown in row `from` to row `to`, the channels in between shifting one
// place, as that many exchanges of neighbours would: rows keep their channel numbers, and
// names and data strings travel.
void MoveRow(ChannelTable& table, int from, int to);

}  // namespace channels
