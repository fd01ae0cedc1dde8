#pragma once

#include "channels/RegistryBackend.h"

#include <optional>
#include <string>

namespace channels {

// The registry's own notice of changes to keys and to everything below them, as a backend
// gives it: keys created or deleted and values set or deleted there, by any program. Each key
// is watched on its own, beside the others, until it is stopped.
class KeyWatch {
 public:
  // One key being watched, as Start hands it out.
  using Id = unsigned;

  virtual ~KeyWatch() = default;

  // Watches the key at the path below root, besides the keys watched already; none when the
  // key cannot be opened.
  virtual std::optional<Id> Start(RawKey root, const std::string& path) = 0;

  // Whether the key or anything below it changed since Start, its deletion included.
  virtual bool Changed(Id watched) = 0;

  virtual void Stop(Id watched) = 0;

  // The path in a form in which two paths are equal exactly when the registry takes their
  // names for the same but for the case of their letters, of the code page's letters too. A
  // key for comparing, not a path to open.
  virtual std::string CaseFolded(const std::string& path) const = 0;
};

}  // namespace channels
