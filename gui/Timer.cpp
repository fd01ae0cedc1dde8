/*
 * Runs a system timer on its owner window, which passes WM_TIMER to Tick by id. The owner must
 * outlive the timer, whose destructor still uses it.
 */
#include "gui/Timer.h"

#include "gui/Window.h"

namespace gui {

Timer::Timer(Window& owner) : owner_(owner), id_(owner.NextTimerId()) {
  owner_.Attach(*this);
}

Timer::~Timer() {
  KillTimer(owner_.Handle(), id_);
  owner_.Detach(*this);
}

void Timer::SetInterval(UINT milliseconds) {
  if (milliseconds != interval_) {
    interval_ = milliseconds;
    Restart();
  }
}

void Timer::SetEnabled(bool enabled) {
  if (enabled != enabled_) {
    enabled_ = enabled;
    Restart();
  }
}

void Timer::Tick() {
  // KillTimer leaves an already queued WM_TIMER in place; this check drops such a late tick.
  if (enabled_ && onTimer) {
    onTimer();
  }
}

void Timer::Restart() {
  KillTimer(owner_.Handle(), id_);
  // With interval 0 the timer stays enabled but does not run.
  if (enabled_ && interval_ > 0) {
    SetTimer(owner_.Handle(), id_, interval_, nullptr);
  }
}

}  // namespace gui
