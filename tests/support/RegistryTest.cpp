/*
 * Gives each parameterized test its own registry, made by the kind's factory, and routes the code
 * under test through a counting wrapper. Setup through Registry bypasses the wrapper and is not
 * counted.
 */
#include "tests/support/RegistryTest.h"

#include <ostream>

namespace test_support {

std::string RegistryKindName(const testing::TestParamInfo<RegistryKind>& info) {
  return info.param.name;
}

void PrintTo(const RegistryKind& kind, std::ostream* out) {
  *out << kind.name;
}

// Members are built in declaration order, so registry_ exists before counting_ wraps its backend,
// and it is destroyed after it.
RegistryTest::RegistryTest() : registry_(GetParam().make()), counting_(registry_->Backend()) {}

RegistryTest::~RegistryTest() {
  EXPECT_EQ(counting_.OpenKeys(), 0u) << "keys left open";
}

RegistryUnderTest& RegistryTest::Registry() {
  return *registry_;
}

channels::RegistryBackend& RegistryTest::Backend() {
  return counting_;
}

channels::RawKey RegistryTest::Root() const {
  return registry_->Root();
}

std::size_t RegistryTest::OpenKeys() const {
  return counting_.OpenKeys();
}

std::size_t RegistryTest::Queries() const {
  return counting_.Queries();
}

std::string RegistryTest::PathTo(const std::string& relative) const {
  return registry_->BasePath() + "\\" + relative;
}

}  // namespace test_support
