#pragma once

#include "channels/RegistryBackend.h"

#include <string>

namespace channels {

// The registry's own notice of changes to a key and to everything below it, as a backend
// gives it: keys created or deleted and values set or deleted there, by any program.
class KeyWatch {
 public:
  virtual ~KeyWatch() = default;

  // Watches the key at the path below root, in place of whatever was watched before; false
  // when the key cannot be opened, and then nothing is watched.
  virtual bool Start(RawKey root, const std::string& path) = 0;

  // Whether the watched key or anything below it changed since Start, its deletion included;
  // false when nothing is watched.
  virtual bool Changed() = 0;

  virtual void Stop() = 0;
};

}  // namespace channels
