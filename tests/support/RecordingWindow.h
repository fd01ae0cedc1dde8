#pragma once

#include "channels/ChannelWindow.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace test_support {

// One thing the user sees the store do to its window.
struct WindowEvent {
  enum class Kind { Message, SaveDisabled };

  Kind kind = Kind::Message;
  channels::MessageKind message = channels::MessageKind::Warning;
  std::string text;

  static WindowEvent Warning(std::string text);
  static WindowEvent Error(std::string text);
  // Save goes from enabled to disabled.
  static WindowEvent SaveDisabled();

  friend bool operator==(const WindowEvent&, const WindowEvent&) = default;
};

void PrintTo(const WindowEvent& event, std::ostream* out);

// A window that keeps what the user would see in the order it came. Its Save button starts disabled, as at program start; disabling a disabled Save
// changes nothing the user sees, so it is not recorded.
class RecordingWindow final : public channels::ChannelWindow {
 public:
  const std::vector<WindowEvent>& Events() const;
  void ClearEvents();
  // As a move or a confirmed edit does.
  void EnableSave();
  // As the window shows what the editor says.
  void SetSaveEnabled(bool enabled);
  bool SaveEnabled() const;

  void ShowMessage(channels::MessageKind kind, const std::string& text) override;
  void DisableSave() override;

 private:
  std::vector<WindowEvent> events_;
  bool saveEnabled_ = false;
};

}  // namespace test_support
