#pragma once

#include "channels/KeyWatch.h"
#include "channels/RegistryBackend.h"
#include "tests/support/RegistryValue.h"

#include <memory>
#include <optional>
#include <string>

namespace test_support {

// A registry the shared tests run against: the backend the code under test calls, and a way
// past it to set up and look at keys and values. It asks for nothing the Windows registry
// cannot do, so the same tests run against it and against the in-memory one.
// Paths start at Root() and join their parts with one backslash.
class RegistryUnderTest {
 public:
  // Removes the test's own key with everything below it.
  virtual ~RegistryUnderTest() = default;

  virtual channels::RegistryBackend& Backend() = 0;
  // Where the paths start, as HKEY_LOCAL_MACHINE does in the program.
  virtual channels::RawKey Root() const = 0;
  // A key of this test alone, existing and empty when the test starts.
  virtual std::string BasePath() const = 0;

  // Creates the key and every missing key along its path.
  virtual void CreateKey(const std::string& path) = 0;
  // Stores the value as it stands, of any type and size; creates the key if it is missing.
  virtual void SetValue(const std::string& keyPath, const std::string& name,
                        const StoredValue& value) = 0;
  // The value's type and bytes, or nothing when the key or the value is missing.
  virtual std::optional<StoredValue> Value(const std::string& keyPath, const std::string& name) = 0;
  virtual bool KeyExists(const std::string& path) = 0;
  // Deletes the key with everything below it, one key after another from the bottom, as
  // RegDeleteKeyA deletes a key with its values.
  virtual void DeleteKey(const std::string& path) = 0;

  // A watch of keys of this registry, as the program watches the real one.
  virtual std::unique_ptr<channels::KeyWatch> MakeWatch() = 0;
};

}  // namespace test_support
