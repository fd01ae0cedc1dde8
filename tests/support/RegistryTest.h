#pragma once

#include "tests/support/CountingBackend.h"
#include "tests/support/RegistryUnderTest.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace test_support {

struct RegistryKind {
  const char* name;
  std::unique_ptr<RegistryUnderTest> (*make)();
};

// The registries the shared tests run against. Each test program defines it once, so that a
// program built for Windows can add the real registry to the in-memory one.
std::vector<RegistryKind> RegistryKinds();

std::string RegistryKindName(const testing::TestParamInfo<RegistryKind>& info);
void PrintTo(const RegistryKind& kind, std::ostream* out);

// A fresh registry of the test's kind, reached through a backend that counts open keys;
// every test ends with all of them closed. That is checked once the test's own members,
// accessors among them, are gone.
class RegistryTest : public testing::TestWithParam<RegistryKind> {
 protected:
  RegistryTest();
  ~RegistryTest() override;

  RegistryUnderTest& Registry();
  // What the code under test calls.
  channels::RegistryBackend& Backend();
  channels::RawKey Root() const;
  std::size_t OpenKeys() const;
  // The queries of values made so far.
  std::size_t Queries() const;
  // A path below the test's own key.
  std::string PathTo(const std::string& relative) const;

 private:
  std::unique_ptr<RegistryUnderTest> registry_;
  CountingBackend counting_;
};

}  // namespace test_support
