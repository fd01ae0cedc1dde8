#pragma once

#include "channels/RegistryBackend.h"

#include <optional>
#include <string>
#include <vector>

namespace channels {

// The registry's own notice of changes to keys and to everything below them, as a backend
// gives it: keys created or deleted and values set or deleted there, by any program. Each key
// is watched on its own, beside the others, until it is stopped.
//
// A key is watched by its path: when another program deletes it, that is a change, and when
// the key is written again there, that is one too, and so is every change to it after. What
// happens above the key or beside it is none, also while the key is gone.
//
// A watch that the registry refuses to start, or to go on with after a change, cannot tell
// what changes from then on: it says that the key has changed, since nothing it could say
// otherwise can be trusted.
class KeyWatch {
 public:
  // One key being watched, as Start hands it out.
  using Id = unsigned;

  // What of the key a watch sees.
  enum class Scope {
    // The key, its values and every key below it, with their values.
    KeyAndBelow,
    // The values of the key itself and its deletion: nothing below it, nor a key made or
    // deleted there.
    OwnValues,
  };

  virtual ~KeyWatch() = default;

  // Watches the key at the path below root, besides the keys watched already; none when the
  // key cannot be opened.
  virtual std::optional<Id> Start(RawKey root, const std::string& path, Scope scope) = 0;

  // Whether the key changed, as far as the watch's scope sees, since Start, its deletion
  // included; a key deleted and written again has changed, and so has one whose watch the
  // registry refused.
  virtual bool Changed(Id watched) = 0;

  virtual void Stop(Id watched) = 0;

  // Whether the key changed since Start or since the last time this was asked of it: what
  // changes from now on is news again. Whether it changed since Start stays as it was. A key
  // deleted is news once; nothing is news then until it is written again. A watch the
  // registry refuses to go on with is news once, and then never again.
  virtual bool TakeNews(Id watched) = 0;

  // The events a message loop may wait on beside its messages (HANDLEs), one for each key
  // watched, each set once news of its key came; none for a backend without them.
  virtual std::vector<void*> Events() const = 0;

  // The path in a form in which two paths are equal exactly when the registry takes their
  // names for the same but for the case of their letters, of the code page's letters too. A
  // key for comparing, not a path to open.
  virtual std::string CaseFolded(const std::string& path) const = 0;
};

}  // namespace channels
