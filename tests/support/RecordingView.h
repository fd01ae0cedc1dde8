#pragma once

#include "channels/SessionView.h"
#include "tests/support/RecordingWindow.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

// A window for a session that keeps what it was told to show, answers the questions with the
// answers it was given, in turn, and plays the user who is busy or free. A question it has no
// answer for fails the test.
class RecordingView final : public channels::SessionView {
 public:
  // A dialog the session opened, with what it showed.
  struct Dialog {
    enum class Kind { Properties, MoveTo, Find, Flags, About };
    Kind kind;
    std::int32_t channel = -1;
    std::int32_t lastChannel = -1;
    std::string text;
    std::optional<channels::FlagsChoice> flags;
  };

  std::string path;
  bool userFree = true;
  std::optional<std::string> clipboard;
  // What another program does while a question is up, when it is asked.
  std::function<void()> whileAsking;

  void Answer(channels::Answer answer) { answers_.push_back(answer); }
  // The texts of the questions asked, oldest first, and what each offered; taken, they are
  // forgotten.
  std::vector<std::string> TakeQuestions();
  std::vector<unsigned> TakeOffers();
  // The messages shown, in order, and whether Save was disabled, since last taken.
  std::vector<WindowEvent> TakeMessages();

  int RowsShown() const { return rowsShown_; }
  // The row last selected, and whether the list's focus mark went with it.
  int Selected() const { return selected_; }
  bool FocusMarkWent() const { return focusMark_; }
  // The interval a timer runs at, or none while it is stopped.
  std::optional<unsigned> Timer(channels::SessionTimer timer) const;
  const std::vector<Dialog>& Dialogs() const { return dialogs_; }
  bool Quitted() const { return quitted_; }
  bool Paused() const { return paused_; }

  std::string Path() const override { return path; }
  void PausePainting(bool paused) override { paused_ = paused; }
  void ShowRows(int rowCount) override;
  void PaintRows(channels::RowSpan) override {}
  void ShowSelection(int row, bool withFocusMark) override;
  void ShowCommandStates() override {}
  void RunTimer(channels::SessionTimer timer, unsigned milliseconds) override;
  void StopTimer(channels::SessionTimer timer) override;
  bool IsUserFree() const override { return userFree; }
  channels::Answer Ask(const channels::Question& question) override;
  std::optional<std::string> ClipboardText() override { return clipboard; }
  void PutOnClipboard(const std::string& text) override { clipboard = text; }
  void OpenProperties(std::int32_t channel, const channels::TChannelEntry& entry) override;
  void OpenMoveTo(std::int32_t channel, std::int32_t lastChannel) override;
  void OpenFind(const std::string& lastText) override;
  void OpenFlags(std::int32_t firstChannel, std::int32_t lastChannel,
                 std::optional<channels::FlagsChoice> flags) override;
  void OpenAbout() override;
  void Quit() override { quitted_ = true; }
  void ShowMessage(channels::MessageKind kind, const std::string& text) override;
  void DisableSave() override;

 private:
  std::deque<channels::Answer> answers_;
  std::vector<std::string> questions_;
  std::vector<unsigned> offers_;
  std::vector<WindowEvent> messages_;
  std::map<channels::SessionTimer, unsigned> running_;
  std::vector<Dialog> dialogs_;
  int rowsShown_ = 0;
  int selected_ = -1;
  bool focusMark_ = false;
  bool quitted_ = false;
  bool paused_ = false;
};

}  // namespace test_support
