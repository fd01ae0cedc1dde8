/*
 * Offers the registry tests their two kinds of registry, one in memory and the real Win32 one.
 * Each kind is a name with a factory function. The Win32 kind pairs the backend under test with
 * direct registry helpers, so a test can prepare and inspect keys without going through the code
 * it checks.
 */
#include "registry/Win32KeyWatch.h"
#include "registry/Win32Registry.h"
#include "tests/support/MemoryRegistryUnderTest.h"
#include "tests/support/RegistryTest.h"
#include "tests/wine/WineTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace test_support {
namespace {

// Works only while a test is running, since GoogleTest has no current test info otherwise. The
// result has the form "Suite.Name".
std::string CurrentTestName() {
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  return std::string(info->test_suite_name()) + "." + info->name();
}

// The real registry of the Windows the tests run on: Wine's, here. Each test works under a
// key of its own, which it leaves behind empty of everything.
class Win32RegistryUnderTest final : public RegistryUnderTest {
 public:
  Win32RegistryUnderTest() : key_(CurrentTestName()) {}

  channels::RegistryBackend& Backend() override { return backend_; }
  channels::RawKey Root() const override { return registry::LocalMachine(); }
  std::string BasePath() const override { return key_.Path(); }

  void CreateKey(const std::string& path) override { winetest::CreateKey(path); }

  void SetValue(const std::string& keyPath, const std::string& name,
                const StoredValue& value) override {
    // The bytes are copied by range, so zeros inside a value are kept.
    winetest::WriteValue(keyPath, name, static_cast<DWORD>(value.type),
                         std::string(value.bytes.begin(), value.bytes.end()));
  }

  std::optional<StoredValue> Value(const std::string& keyPath, const std::string& name) override {
    // The type doubles as the sign of a missing value: if it is still REG_NONE after the read, the
    // result is nullopt. An empty value of another type is therefore still reported as present.
    DWORD type = REG_NONE;
    const std::string bytes = winetest::ReadValue(keyPath, name, &type);
    if (type == REG_NONE) {
      return std::nullopt;
    }
    return StoredValue{static_cast<channels::ValueType>(type), Bytes(bytes.begin(), bytes.end())};
  }

  bool KeyExists(const std::string& path) override { return winetest::KeyExists(path); }

  void DeleteKey(const std::string& path) override { winetest::DeleteKey(path); }

  std::unique_ptr<channels::KeyWatch> MakeWatch() override {
    return std::make_unique<registry::Win32KeyWatch>();
  }

 private:
  winetest::TestKey key_;
  registry::Win32Registry backend_;
};

std::unique_ptr<RegistryUnderTest> MakeWin32Registry() {
  return std::make_unique<Win32RegistryUnderTest>();
}

}  // namespace

std::vector<RegistryKind> RegistryKinds() {
  return {{"Memory", &MakeMemoryRegistry}, {"Win32", &MakeWin32Registry}};
}

}  // namespace test_support
