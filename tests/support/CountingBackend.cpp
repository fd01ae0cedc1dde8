/*
 * Both ways of getting a key end in Opened, which enters it in open_, and CloseKey takes it out
 * again, so the size of that set is the number of keys still open.
 */
#include "tests/support/CountingBackend.h"

#include <gtest/gtest.h>

namespace test_support {

// Only a reference is kept, so the inner backend must outlive this object.
CountingBackend::CountingBackend(channels::RegistryBackend& inner) : inner_(inner) {}

bool CountingBackend::OpenKey(channels::RawKey parent, const std::string& path,
                              channels::RawKey& key) {
  const bool ok = inner_.OpenKey(parent, path, key);
  return Opened(ok, key);
}

bool CountingBackend::CreateKey(channels::RawKey parent, const std::string& path,
                                channels::RawKey& key) {
  const bool ok = inner_.CreateKey(parent, path, key);
  return Opened(ok, key);
}

channels::QueryResult CountingBackend::QueryValue(channels::RawKey key, const std::string& name,
                                                  channels::ValueType& type, unsigned char* data,
                                                  std::uint32_t& size) {
  // Counted before the outcome is known, so a failed query counts too.
  ++queries_;
  return inner_.QueryValue(key, name, type, data, size);
}

bool CountingBackend::SetValue(channels::RawKey key, const std::string& name,
                               channels::ValueType type, const unsigned char* data,
                               std::uint32_t size) {
  return inner_.SetValue(key, name, type, data, size);
}

void CountingBackend::CloseKey(channels::RawKey key) {
  if (open_.erase(key) == 0) {
    ADD_FAILURE() << "closing key " << key << ", which was not opened or is closed already";
    return;
  }
  inner_.CloseKey(key);
}

std::size_t CountingBackend::Queries() const {
  return queries_;
}

std::size_t CountingBackend::OpenKeys() const {
  return open_.size();
}

bool CountingBackend::Opened(bool ok, channels::RawKey key) {
  // A failed call's key is never entered. ADD_FAILURE does not stop the test, and the set holds a
  // repeated key once, so closing it twice reports a second failure.
  if (ok && !open_.insert(key).second) {
    ADD_FAILURE() << "key " << key << " handed out while it is still open";
  }
  return ok;
}

}  // namespace test_support
