/*
 * Plays the user and the screen for a test: it records the questions, messages and dialogs it is
 * given, answers questions from a queue, and keeps the latest rows, selection and timers. The Take
 * methods hand over a record and leave it empty, so each check sees only what came since the one
 * before.
 */
#include "tests/support/RecordingView.h"

#include <gtest/gtest.h>

#include <utility>

namespace test_support {

std::vector<std::string> RecordingView::TakeQuestions() {
  return std::exchange(questions_, {});
}

std::vector<unsigned> RecordingView::TakeOffers() {
  return std::exchange(offers_, {});
}

std::vector<WindowEvent> RecordingView::TakeMessages() {
  return std::exchange(messages_, {});
}

std::optional<unsigned> RecordingView::Timer(channels::SessionTimer timer) const {
  const auto found = running_.find(timer);
  return found != running_.end() ? std::optional<unsigned>(found->second) : std::nullopt;
}

void RecordingView::ShowRows(int rowCount) {
  EXPECT_TRUE(paused_) << "the rows change under a list that paints";
  rowsShown_ = rowCount;
  // Showing rows drops the selection, so a ShowSelection meant to last must come after it.
  selected_ = -1;
}

void RecordingView::ShowSelection(int row, bool withFocusMark) {
  selected_ = row;
  focusMark_ = withFocusMark;
}

void RecordingView::RunTimer(channels::SessionTimer timer, unsigned milliseconds) {
  // Starting a timer that already runs replaces its interval.
  running_[timer] = milliseconds;
}

void RecordingView::StopTimer(channels::SessionTimer timer) {
  running_.erase(timer);
}

channels::Answer RecordingView::Ask(const channels::Question& question) {
  // Recorded before whileAsking runs, so the callback finds this question on record. The answer is
  // drawn afterwards, so a question asked inside the callback takes its answer first.
  questions_.push_back(question.text);
  offers_.push_back(question.offers);
  if (whileAsking) {
    whileAsking();
  }
  if (answers_.empty()) {
    ADD_FAILURE() << "asked \"" << question.text << "\" with no answer to give";
    return channels::Answer::None;
  }
  const channels::Answer answer = answers_.front();
  answers_.pop_front();
  // None passes whatever the question offers; any other answer needs its bit set in offers.
  EXPECT_TRUE(answer == channels::Answer::None || (question.offers & OfferOf(answer)) != 0)
      << "an answer \"" << question.text << "\" does not offer";
  return answer;
}

void RecordingView::OpenProperties(std::int32_t channel, const channels::TChannelEntry& entry) {
  dialogs_.push_back({Dialog::Kind::Properties, channel, -1, entry.Name, std::nullopt});
}

void RecordingView::OpenMoveTo(std::int32_t channel, std::int32_t lastChannel) {
  dialogs_.push_back({Dialog::Kind::MoveTo, channel, lastChannel, {}, std::nullopt});
}

void RecordingView::OpenFind(const std::string& lastText) {
  dialogs_.push_back({Dialog::Kind::Find, -1, -1, lastText, std::nullopt});
}

void RecordingView::OpenFlags(std::int32_t firstChannel, std::int32_t lastChannel,
                              std::optional<channels::FlagsChoice> flags) {
  dialogs_.push_back({Dialog::Kind::Flags, firstChannel, lastChannel, {}, flags});
}

void RecordingView::OpenAbout() {
  dialogs_.push_back({Dialog::Kind::About, -1, -1, {}, std::nullopt});
}

void RecordingView::ShowMessage(channels::MessageKind kind, const std::string& text) {
  // Every kind other than Error is recorded as a warning.
  messages_.push_back(kind == channels::MessageKind::Error ? WindowEvent::Error(text)
                                                           : WindowEvent::Warning(text));
}

void RecordingView::DisableSave() {
  // Shares the list with the messages, so a test can check which came first.
  messages_.push_back(WindowEvent::SaveDisabled());
}

}  // namespace test_support
