/*
 * Records messages and the disabling of Save as events in one list, so a test can compare both
 * what happened and in which order. The factories build the expected events the same way as the
 * recorded ones, and PrintTo gives GoogleTest readable text for a mismatch.
 */
#include "tests/support/RecordingWindow.h"

#include <ostream>
#include <utility>

namespace test_support {

WindowEvent WindowEvent::Warning(std::string text) {
  WindowEvent event;
  event.text = std::move(text);
  return event;
}

WindowEvent WindowEvent::Error(std::string text) {
  WindowEvent event = Warning(std::move(text));
  event.message = channels::MessageKind::Error;
  return event;
}

// Message and text keep their defaults, so two such events compare equal.
WindowEvent WindowEvent::SaveDisabled() {
  WindowEvent event;
  event.kind = Kind::SaveDisabled;
  return event;
}

void PrintTo(const WindowEvent& event, std::ostream* out) {
  switch (event.kind) {
    case WindowEvent::Kind::Message:
      *out << (event.message == channels::MessageKind::Error ? "error" : "warning") << " \""
           << event.text << '"';
      break;
    case WindowEvent::Kind::SaveDisabled:
      *out << "save disabled";
      break;
  }
}

const std::vector<WindowEvent>& RecordingWindow::Events() const {
  return events_;
}

void RecordingWindow::ClearEvents() {
  // Leaves the state of Save as it is, so a test can drop the events of its setup and go on.
  events_.clear();
}

void RecordingWindow::EnableSave() {
  saveEnabled_ = true;
}

void RecordingWindow::SetSaveEnabled(bool enabled) {
  saveEnabled_ = enabled;
}

bool RecordingWindow::SaveEnabled() const {
  return saveEnabled_;
}

void RecordingWindow::ShowMessage(channels::MessageKind kind, const std::string& text) {
  // A kind other than Error is recorded as a warning.
  events_.push_back(kind == channels::MessageKind::Error ? WindowEvent::Error(text)
                                                         : WindowEvent::Warning(text));
}

void RecordingWindow::DisableSave() {
  if (saveEnabled_) {
    saveEnabled_ = false;
    events_.push_back(WindowEvent::SaveDisabled());
  }
}

}  // namespace test_support
