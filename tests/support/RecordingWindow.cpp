#include "tests/support/RecordingWindow.h"

#include <ostream>
#include <utility>

namespace test_support {

WindowEvent WindowEvent::RemoveAllRows() {
  return {};
}

WindowEvent WindowEvent::Row(std::int32_t channel, std::string name) {
  WindowEvent event;
  event.kind = Kind::Row;
  event.channel = channel;
  event.text = std::move(name);
  return event;
}

WindowEvent WindowEvent::Warning(std::string text) {
  WindowEvent event;
  event.kind = Kind::Message;
  event.text = std::move(text);
  return event;
}

WindowEvent WindowEvent::Error(std::string text) {
  WindowEvent event = Warning(std::move(text));
  event.message = channels::MessageKind::Error;
  return event;
}

WindowEvent WindowEvent::SaveDisabled() {
  WindowEvent event;
  event.kind = Kind::SaveDisabled;
  return event;
}

void PrintTo(const WindowEvent& event, std::ostream* out) {
  switch (event.kind) {
    case WindowEvent::Kind::RemoveAllRows:
      *out << "remove all rows";
      break;
    case WindowEvent::Kind::Row:
      *out << "row " << event.channel << " \"" << event.text << '"';
      break;
    case WindowEvent::Kind::Message:
      *out << (event.message == channels::MessageKind::Error ? "error" : "warning") << " \""
           << event.text << '"';
      break;
    case WindowEvent::Kind::SaveDisabled:
      *out << "save disabled";
      break;
  }
}

void RecordingWindow::SetPath(std::string path) {
  path_ = std::move(path);
}

const std::vector<WindowEvent>& RecordingWindow::Events() const {
  return events_;
}

void RecordingWindow::ClearEvents() {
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

std::string RecordingWindow::Path() {
  return path_;
}

void RecordingWindow::RemoveAllRows() {
  events_.push_back(WindowEvent::RemoveAllRows());
}

void RecordingWindow::AppendRow(std::int32_t channel, const std::string& name) {
  events_.push_back(WindowEvent::Row(channel, name));
}

void RecordingWindow::ShowMessage(channels::MessageKind kind, const std::string& text) {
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
