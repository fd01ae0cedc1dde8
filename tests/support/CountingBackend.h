#pragma once

#include "channels/RegistryBackend.h"

#include <cstddef>
#include <set>
#include <string>

namespace test_support {

// Passes every call on to another backend and keeps the keys it handed out, so that a test
// can prove each of them was closed, once, over any registry; and counts the queries of
// values, each of which is a round trip to the registry. A close of a key it did not
// hand out is a test failure and is not passed on.
class CountingBackend final : public channels::RegistryBackend {
 public:
  explicit CountingBackend(channels::RegistryBackend& inner);

  bool OpenKey(channels::RawKey parent, const std::string& path, channels::RawKey& key) override;
  bool CreateKey(channels::RawKey parent, const std::string& path, channels::RawKey& key) override;
  channels::QueryResult QueryValue(channels::RawKey key, const std::string& name,
                                   channels::ValueType& type, unsigned char* data,
                                   std::uint32_t& size) override;
  bool SetValue(channels::RawKey key, const std::string& name, channels::ValueType type,
                const unsigned char* data, std::uint32_t size) override;
  void CloseKey(channels::RawKey key) override;

  std::size_t OpenKeys() const;
  std::size_t Queries() const;

 private:
  bool Opened(bool ok, channels::RawKey key);

  channels::RegistryBackend& inner_;
  std::set<channels::RawKey> open_;
  std::size_t queries_ = 0;
};

}  // namespace test_support
