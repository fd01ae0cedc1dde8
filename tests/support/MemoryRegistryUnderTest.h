/*
 * Declares the in-memory registry as one of those the shared tests can run against, with a factory
 * that returns it as the common interface. Tests that inject faults need the concrete type, since
 * Memory is not part of that interface.
 */
#pragma once

#include "tests/support/MemoryRegistry.h"
#include "tests/support/RegistryUnderTest.h"

#include <memory>

namespace test_support {

class MemoryRegistryUnderTest final : public RegistryUnderTest {
 public:
  MemoryRegistryUnderTest();

  // The registry itself, for the faults only it can inject.
  MemoryRegistry& Memory();

  channels::RegistryBackend& Backend() override;
  channels::RawKey Root() const override;
  std::string BasePath() const override;
  void CreateKey(const std::string& path) override;
  void SetValue(const std::string& keyPath, const std::string& name,
                const StoredValue& value) override;
  std::optional<StoredValue> Value(const std::string& keyPath, const std::string& name) override;
  bool KeyExists(const std::string& path) override;
  void DeleteKey(const std::string& path) override;
  std::unique_ptr<channels::KeyWatch> MakeWatch() override;

 private:
  // Held by value: what Memory and Backend return is this one object, valid as long as its owner.
  MemoryRegistry registry_;
};

std::unique_ptr<RegistryUnderTest> MakeMemoryRegistry();

}  // namespace test_support
