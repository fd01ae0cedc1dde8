#pragma once

#include <cstdint>
#include <string>

namespace channels {

enum class MessageKind { Warning, Error };

// What reading and saving the channel list need of the window that shows it.
class ChannelWindow {
 public:
  virtual ~ChannelWindow() = default;

  // The tuner key's path under HKEY_LOCAL_MACHINE, as the user typed it.
  virtual std::string Path() = 0;
  virtual void RemoveAllRows() = 0;
  // Appends a row captioned with the channel's number and showing its name.
  virtual void AppendRow(std::int32_t channel, const std::string& name) = 0;
  // A modal message with an OK button; returns once the user has answered it.
  virtual void ShowMessage(MessageKind kind, const std::string& text) = 0;
  virtual void DisableSave() = 0;
};

}  // namespace channels
