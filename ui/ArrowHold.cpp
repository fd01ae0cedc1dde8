#include "ui/ArrowHold.h"

namespace {

const UINT FirstRepeatDelay = 200;
const UINT RepeatInterval = 30;

}  // namespace

ArrowHold::ArrowHold(gui::Window& window, channels::ChannelEditor& editor, Mover& mover)
    : upt(window), downt(window), editor_(editor), mover_(mover) {
  upt.onTimer = [this] { uptTimer(); };
  downt.onTimer = [this] { downtTimer(); };
}

void ArrowHold::upBMouseDown() {
  Press(upt, -1);
}

void ArrowHold::upBMouseUp() {
  Release(upt);
}

void ArrowHold::uptTimer() {
  Tick(upt, -1);
}

void ArrowHold::downBMouseDown() {
  Press(downt, +1);
}

void ArrowHold::downBMouseUp() {
  Release(downt);
}

void ArrowHold::downtTimer() {
  Tick(downt, +1);
}

void ArrowHold::Press(gui::Timer& timer, int step) {
  End();
  editor_.BeginGesture();
  timer.SetInterval(FirstRepeatDelay);
  mover_.MoveSelected(step);
  timer.SetEnabled(true);
}

// A release after the hold ended some other way has nothing left to end.
void ArrowHold::Release(gui::Timer& timer) {
  if (timer.IsEnabled()) {
    End();
  }
}

// At the end of the list the button is disabled and gets no release: this tick ends the hold.
void ArrowHold::Tick(gui::Timer& timer, int step) {
  timer.SetInterval(RepeatInterval);
  if (!mover_.CanMove(step)) {
    Release(timer);
    return;
  }
  mover_.MoveSelected(step);
}

// A hold of keys lasts until the arrow or Alt is released, or another arrow goes down.
bool ArrowHold::TakeKey(const MSG& message) {
  const WPARAM key = message.wParam;
  const bool arrowKey = key == VK_UP || key == VK_DOWN;
  if (message.message == WM_SYSKEYDOWN && arrowKey) {
    const bool repeated = (message.lParam & (1 << 30)) != 0;
    KeyDown(key == VK_UP ? -1 : +1, repeated);
    return true;
  }
  const bool released = message.message == WM_KEYUP || message.message == WM_SYSKEYUP;
  if (released && (arrowKey || key == VK_MENU) && byKeys_) {
    End();
  }
  return false;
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

void ArrowHold::RowSelected() {
  if (IsUnderWay()) {
    End();
  }
}

void ArrowHold::End() {
  upt.SetEnabled(false);
  downt.SetEnabled(false);
  byKeys_ = false;
  editor_.EndGesture();
}

bool ArrowHold::IsUnderWay() const {
  return upt.IsEnabled() || downt.IsEnabled() || byKeys_;
}
