#pragma once

#include "channels/ChannelEditor.h"
#include "gui/Timer.h"
#include "gui/Window.h"

#include <windows.h>

// A hold of the arrows: the Up or Down button of the main window held down with the mouse,
// or Alt held down with the Up or Down key. A button moves the selected channel when it is
// pressed, again after 200 ms and then every 30 ms; a key moves it when it goes down and at
// each of its repeats. Every move of one hold is one step of undo.
//
// A hold ends when its button or key is released (Alt too), when it reaches the end of the
// list, when the user selects a row, and when a command starts. Once it has ended, neither
// the next tick of its timer nor the next repeat of its key moves anything: a key moves again
// only when it goes down anew. The window tells the hold what happens; the hold moves the
// channel through the window.
class ArrowHold {
 public:
  // The window's side of a hold: its selected channel, moved one place at a time (-1 up, +1
  // down).
  class Mover {
   public:
    // Whether the selected channel can move that way: the arrow button of that way is enabled.
    virtual bool CanMove(int step) const = 0;
    virtual void MoveSelected(int step) = 0;

   protected:
    ~Mover() = default;
  };

  ArrowHold(gui::Window& window, channels::ChannelEditor& editor, Mover& mover);

  // The arrow buttons and their timers.
  void upBMouseDown();
  void upBMouseUp();
  void uptTimer();
  void downBMouseDown();
  void downBMouseUp();
  void downtTimer();

  // Alt+Up and Alt+Down, going down, repeating and going up, wherever the focus is in the
  // window; whether the message was one of them and is taken.
  bool TakeKey(const MSG& message);

  // The user selected a row: a hold under way moves no further.
  void RowSelected();
  // A command starts, or a failure stopped what ran: a hold under way ends, as one step.
  void End();

  bool IsUnderWay() const;
  // Whether the hold under way is of keys: keys move the list's focus mark with the channel,
  // so that the arrow keys go on from it.
  bool ByKeys() const { return byKeys_; }

  gui::Timer upt;
  gui::Timer downt;

 private:
  void Press(gui::Timer& timer, int step);
  void Release(gui::Timer& timer);
  void Tick(gui::Timer& timer, int step);
  void KeyDown(int step, bool repeated);

  channels::ChannelEditor& editor_;
  Mover& mover_;
  bool byKeys_ = false;
};
