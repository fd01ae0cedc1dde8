#pragma once

#include <string>

namespace channels {

enum class MessageKind { Warning, Error };

// What reading and saving ask of the window that shows the list while they walk the channel
// keys: what must happen then, at the moment it happens, rather than after the walk.
class ChannelWindow {
 public:
  virtual ~ChannelWindow() = default;

  // A modal message with an OK button; returns once the user has answered it.
  virtual void ShowMessage(MessageKind kind, const std::string& text) = 0;
  // The save has handled its first channel: the list in the registry is no longer what it
  // was, however the save ends.
  virtual void DisableSave() = 0;
};

}  // namespace channels
