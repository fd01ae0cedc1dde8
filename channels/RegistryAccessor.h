#pragma once

#include "channels/RegistryBackend.h"

#include <cstdint>
#include <string>
#include <vector>

namespace channels {

// Holds at most one open key under a root and reads and writes its values, failing with the
// texts the user sees. Releasing the accessor closes the key it still holds.
class RegistryAccessor {
 public:
  RegistryAccessor(RegistryBackend& backend, RawKey root);
  ~RegistryAccessor();
  RegistryAccessor(const RegistryAccessor&) = delete;
  RegistryAccessor& operator=(const RegistryAccessor&) = delete;

  // A path with a leading backslash starts at the root; any other path starts at the open
  // key, or at the root when none is open. Creating is used only for a non-empty path.
  // On success the key opened replaces the one held.
  bool OpenKey(const std::string& path, bool canCreate);

  // A REG_DWORD of up to 4 bytes, little-endian, zero-extended.
  std::int32_t ReadInteger(const std::string& name);

  // The text of a REG_SZ or REG_EXPAND_SZ up to its first NUL, unexpanded; a missing or empty
  // value gives the empty string.
  std::string ReadString(const std::string& name);

  // Writes the text and its terminating NUL as REG_SZ.
  void WriteString(const std::string& name, const std::string& text);

  void CloseKey();

 private:
  RegistryBackend& backend_;
  RawKey root_;
  RawKey current_ = 0;
  // Large enough for a channel's name and data string, so that one query reads each; it
  // grows for a value that does not fit and stays grown while the accessor lives.
  std::vector<unsigned char> buffer_;
};

}  // namespace channels
