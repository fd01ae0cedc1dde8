#pragma once

#include "channels/ChannelEditor.h"

namespace channels {

// A hold of the arrows: the Up or Down button held down with the mouse, or Alt held down with
// the Up or Down key. A button moves the selected channel when it is pressed, again after
// 200 ms and then every 30 ms; a key moves it when it goes down and at each of its repeats.
// Every move of one hold is one step of undo. Ways are -1 (up) and +1 (down).
//
// A hold ends when its button or key is released (Alt too), when it reaches the end of the
// list, when the user selects a row, when a command starts, when its button loses the mouse
// and when the window loses the keyboard to another one. Once it has ended, neither the next
// tick of its repeat nor the next repeat of its key moves anything: a key moves again only
// when it goes down anew. The session tells the hold what happens; the hold moves the
// channel, and runs the repeat of a button, through the session.
class ArrowHold {
 public:
  // The session's side of a hold.
  class Mover {
   public:
    // Whether the selected channel can move that way: the arrow button of that way is enabled.
    virtual bool CanMove(int step) const = 0;
    virtual void MoveSelected(int step) = 0;
    // The repeat of the button of that way ticks at the interval from now on, counted anew
    // when the interval is another; or it ticks no more.
    virtual void RepeatEvery(int step, unsigned milliseconds) = 0;
    virtual void StopRepeat(int step) = 0;

   protected:
    ~Mover() = default;
  };

  static constexpr unsigned FirstRepeatDelay = 200;
  static constexpr unsigned RepeatInterval = 30;

  ArrowHold(ChannelEditor& editor, Mover& mover);

  // A mouse button goes down or up on the arrow button of that way, or its repeat ticks.
  void ButtonDown(int step);
  void ButtonUp(int step);
  void Tick(int step);
  // The arrow button of that way lost the mouse: another window took it, or the system
  // cancelled it.
  void ButtonLost(int step);

  // Alt with the arrow key of that way goes down, first or repeated.
  void KeyDown(int step, bool repeated);
  // The arrow key or Alt is released.
  void KeyUp();

  // A command starts, the user selected a row, a failure stopped what ran, or the window lost
  // the keyboard: a hold under way ends, as one step.
  void End();

  bool IsUnderWay() const { return repeating_ != 0 || byKeys_; }
  // Whether the hold under way is of keys: keys move the list's focus mark with the channel,
  // so that the arrow keys go on from it.
  bool ByKeys() const { return byKeys_; }
  // The way whose button's repeat runs, or 0.
  int Repeating() const { return repeating_; }

 private:
  ChannelEditor& editor_;
  Mover& mover_;
  int repeating_ = 0;
  bool byKeys_ = false;
};

}  // namespace channels
