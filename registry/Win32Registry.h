/*
 * Declares a registry backend that keeps no state: each call works on the handle it is given.
 */
#pragma once

#include "channels/RegistryBackend.h"

namespace registry {

// The accessor's raw calls, straight onto advapi32.
class Win32Registry final : public channels::RegistryBackend {
 public:
  bool OpenKey(channels::RawKey parent, const std::string& path, channels::RawKey& key) override;
  bool CreateKey(channels::RawKey parent, const std::string& path,
                 channels::RawKey& key) override;
  // size goes in as the room in data and comes back as the value's size; on Missing or Failed,
  // type and size keep what they held.
  channels::QueryResult QueryValue(channels::RawKey key, const std::string& name,
                                   channels::ValueType& type, unsigned char* data,
                                   std::uint32_t& size) override;
  bool SetValue(channels::RawKey key, const std::string& name, channels::ValueType type,
                const unsigned char* data, std::uint32_t size) override;
  void CloseKey(channels::RawKey key) override;
};

// HKEY_LOCAL_MACHINE as a key the backend takes.
channels::RawKey LocalMachine();

}  // namespace registry
