#include "channels/ArrowHold.h"

namespace channels {

ArrowHold::ArrowHold(ChannelEditor& editor, Mover& mover) : editor_(editor), mover_(mover) {}

// A press on a button that cannot move that way does nothing, as a disabled button takes no
// press.
void ArrowHold::ButtonDown(int step) {
  End();
  if (!mover_.CanMove(step)) {
    return;
  }
  editor_.BeginGesture();
  mover_.MoveSelected(step);
  repeating_ = step;
  mover_.RepeatEvery(step, FirstRepeatDelay);
}

// A release after the hold ended some other way has nothing left to end.
void ArrowHold::ButtonUp(int step) {
  if (repeating_ == step) {
    End();
  }
}

// A button that reached the end of the list is disabled, which takes the mouse from it too:
// its next tick ends the hold, as for a button that gets no release.
void ArrowHold::ButtonLost(int step) {
  if (mover_.CanMove(step)) {
    ButtonUp(step);
  }
}

// At the end of the list the button is disabled and gets no release: this tick ends the hold.
void ArrowHold::Tick(int step) {
  if (repeating_ != step) {
    return;
  }
  mover_.RepeatEvery(step, RepeatInterval);
  if (!mover_.CanMove(step)) {
    End();
    return;
  }
  mover_.MoveSelected(step);
}

// A key's repeats go on only with the hold its press began: once something else ended it (a
// row the user selected, a command), they move nothing until the key goes down anew.
void ArrowHold::KeyDown(int step, bool repeated) {
  if (!repeated) {
    End();
    byKeys_ = true;
    editor_.BeginGesture();
  } else if (!byKeys_) {
    return;
  }
  if (mover_.CanMove(step)) {
    mover_.MoveSelected(step);
  }
}

// A hold of keys lasts until the arrow or Alt is released, or another arrow goes down.
void ArrowHold::KeyUp() {
  if (byKeys_) {
    End();
  }
}

void ArrowHold::End() {
  if (repeating_ != 0) {
    mover_.StopRepeat(repeating_);
    repeating_ = 0;
  }
  byKeys_ = false;
  editor_.EndGesture();
}

}  // namespace channels
