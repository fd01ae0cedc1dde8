#pragma once

#include "channels/ChannelWindow.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace test_support {

// One call the store made on its window.
struct WindowEvent {
  enum class Kind { RemoveAllRows, Row, Message, DisableSave };

  Kind kind = Kind::RemoveAllRows;
  std::int32_t channel = 0;
  channels::MessageKind message = channels::MessageKind::Warning;
  std::string text;

  static WindowEvent RemoveAllRows();
  static WindowEvent Row(std::int32_t channel, std::string name);
  static WindowEvent Warning(std::string text);
  static WindowEvent Error(std::string text);
  static WindowEvent DisableSave();

  friend bool operator==(const WindowEvent&, const WindowEvent&) = default;
};

void PrintTo(const WindowEvent& event, std::ostream* out);

// A window with a path the test sets, which keeps every call in the order it came.
class RecordingWindow final : public channels::ChannelWindow {
 public:
  void SetPath(std::string path);
  const std::vector<WindowEvent>& Events() const;
  void ClearEvents();

  std::string Path() override;
  void RemoveAllRows() override;
  void AppendRow(std::int32_t channel, const std::string& name) override;
  void ShowMessage(channels::MessageKind kind, const std::string& text) override;
  void DisableSave() override;

 private:
  std::string path_;
  std::vector<WindowEvent> events_;
};

}  // namespace test_support
