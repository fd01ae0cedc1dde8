/*
 * Offers one registry kind, named "Memory" and built by MakeMemoryRegistry.
 */
#include "tests/support/MemoryRegistryUnderTest.h"
#include "tests/support/RegistryTest.h"

namespace test_support {

std::vector<RegistryKind> RegistryKinds() {
  return {{"Memory", &MakeMemoryRegistry}};
}

}  // namespace test_support
