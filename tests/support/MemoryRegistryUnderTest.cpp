/*
 * Fits the in-memory registry to the interface the shared tests use. The code under test works
 * through Backend, while the tests set up and inspect keys by calls passed on to the same
 * MemoryRegistry, so each side sees the other's changes at once.
 */
#include "tests/support/MemoryRegistryUnderTest.h"

#include "tests/support/MemoryKeyWatch.h"

namespace test_support {
namespace {

// Beside the tuner's usual key, so paths in failures read like the program's own.
const char* const TestKey = "SOFTWARE\\Corvane Tests";

}  // namespace

MemoryRegistryUnderTest::MemoryRegistryUnderTest() {
  // Creates two keys, "SOFTWARE" and the one below it. Both are logged before a watch can be made,
  // so no watch takes them for news.
  registry_.AddKey(TestKey);
}

MemoryRegistry& MemoryRegistryUnderTest::Memory() {
  return registry_;
}

channels::RegistryBackend& MemoryRegistryUnderTest::Backend() {
  return registry_;
}

channels::RawKey MemoryRegistryUnderTest::Root() const {
  return registry_.Root();
}

std::string MemoryRegistryUnderTest::BasePath() const {
  return TestKey;
}

void MemoryRegistryUnderTest::CreateKey(const std::string& path) {
  registry_.AddKey(path);
}

void MemoryRegistryUnderTest::SetValue(const std::string& keyPath, const std::string& name,
                                       const StoredValue& value) {
  registry_.SetRaw(keyPath, name, value);
}

std::optional<StoredValue> MemoryRegistryUnderTest::Value(const std::string& keyPath,
                                                          const std::string& name) {
  return registry_.Raw(keyPath, name);
}

bool MemoryRegistryUnderTest::KeyExists(const std::string& path) {
  return registry_.HasKey(path);
}

void MemoryRegistryUnderTest::DeleteKey(const std::string& path) {
  registry_.DeleteKey(path);
}

std::unique_ptr<channels::KeyWatch> MemoryRegistryUnderTest::MakeWatch() {
  // The watch refers to registry_, so it must be destroyed before this object.
  return std::make_unique<MemoryKeyWatch>(registry_);
}

std::unique_ptr<RegistryUnderTest> MakeMemoryRegistry() {
  return std::make_unique<MemoryRegistryUnderTest>();
}

}  // namespace test_support
