#pragma once

#include "channels/ChannelTable.h"
#include "channels/ChannelWindow.h"
#include "channels/TableChange.h"

#include <cstdint>
#include <optional>
#include <string>

namespace channels {

// The timers a session runs: the repeats of the two arrow buttons, and the one that asks again
// whether to read a changed list.
enum class SessionTimer { Up, Down, ReadAgain };

// The answers to a question, as its buttons offer them left to right: "&Yes", "Yes, in &my
// order" and "&No"; none when the box was closed otherwise. The first offered is the one
// Enter gives, No the one Escape gives.
enum class Answer { Yes, YesInMyOrder, No, None };

enum Offers : unsigned {
  OffersYes = 1,
  OffersYesInMyOrder = 2,
  OffersNo = 4,
  YesOrNo = OffersYes | OffersNo,
};

struct Question {
  std::string text;
  unsigned offers = YesOrNo;
};

// Which of Offers offers the answer; none for None.
constexpr unsigned OfferOf(Answer answer) {
  switch (answer) {
    case Answer::Yes:
      return OffersYes;
    case Answer::YesInMyOrder:
      return OffersYesInMyOrder;
    case Answer::No:
      return OffersNo;
    case Answer::None:
      break;
  }
  return 0;
}

// What a working session asks of the window that shows it. The session decides; the window
// shows what it is told, asks the user what it is told to ask, and tells the session what the
// user did. Besides what reading and saving ask of it while they walk the keys (ChannelWindow).
class SessionView : public ChannelWindow {
 public:
  // The path the path box shows.
  virtual std::string Path() const = 0;

  // While paused the list paints nothing: a read replaces the rows under it.
  virtual void PausePainting(bool paused) = 0;
  // The list's rows were replaced: it shows this many, from the first.
  virtual void ShowRows(int rowCount) = 0;
  // The rows show other texts or marks than they did.
  virtual void PaintRows(RowSpan rows) = 0;
  // Selects the row, moving the list's focus mark with it or not, and brings it into view.
  virtual void ShowSelection(int row, bool withFocusMark) = 0;
  // Which commands are enabled or checked, and which arrow buttons, may have changed.
  virtual void ShowCommandStates() = 0;

  // The timer ticks at the interval from now on, counted anew when it was stopped or its
  // interval was another; or it ticks no more.
  virtual void RunTimer(SessionTimer timer, unsigned milliseconds) = 0;
  virtual void StopTimer(SessionTimer timer) = 0;

  // Whether the user is free to answer a question: no box, dialog or menu of the program is
  // open, no drag is under way, the mouse is not held by any window, and the program is in
  // front.
  virtual bool IsUserFree() const = 0;
  // A modal question, which returns once it is answered.
  virtual Answer Ask(const Question& question) = 0;

  // The clipboard's text, none when it holds none.
  virtual std::optional<std::string> ClipboardText() = 0;
  virtual void PutOnClipboard(const std::string& text) = 0;

  // The dialogs: each shows over the window, which takes no input until it closes, and hands
  // the user's choice back to the session once it has closed.
  virtual void OpenProperties(std::int32_t channel, const TChannelEntry& entry) = 0;
  virtual void OpenMoveTo(std::int32_t channel, std::int32_t lastChannel) = 0;
  virtual void OpenFind(const std::string& lastText) = 0;
  virtual void OpenFlags(std::int32_t firstChannel, std::int32_t lastChannel,
                         std::optional<FlagsChoice> flags) = 0;
  virtual void OpenAbout() = 0;

  // The session is over: the window closes, and the program ends.
  virtual void Quit() = 0;

 protected:
  ~SessionView() override = default;
};

}  // namespace channels
