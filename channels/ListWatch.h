#pragma once

#include "channels/KeyWatch.h"
#include "channels/RegistryBackend.h"

#include <optional>
#include <string>

namespace channels {

// Whether the channel list at a path changed since this program last read or saved it there:
// the tuner's own software may rewrite it meanwhile, and a save would then overwrite what it
// wrote. Paths are those of the path box, taken from the root as the registry accessor takes
// them.
class ListWatch {
 public:
  ListWatch(KeyWatch& watch, RawKey root);

  // The list at the path was just read or saved by this program: what changes there from now
  // on, this program's own later writes included, counts as a change. False when the tuner key
  // cannot be opened; nothing is watched then, at this path or any other.
  bool Arm(const std::string& path);

  // Whether the list changed since it was armed at this path. False when nothing is armed or
  // the list was armed at another path. Paths are told apart as the registry tells keys apart:
  // a leading backslash, doubled and trailing backslashes and the case of ASCII letters make
  // no difference.
  bool ChangedSince(const std::string& path);

  void Disarm();

 private:
  KeyWatch& watch_;
  RawKey root_;
  // The armed path, in the form in which paths are compared.
  std::optional<std::string> armed_;
};

}  // namespace channels
