#pragma once

#include "channels/KeyWatch.h"
#include "channels/RegistryBackend.h"

#include <string>
#include <vector>

namespace channels {

// Whether the channel list at a path changed since this program last read or saved it there:
// the tuner's own software may rewrite it meanwhile, and a save would then overwrite what it
// wrote. It knows that for every path whose list was read or saved since the last read, so a
// save back to where the rows came from still asks after saves to other paths. Paths are
// those of the path box, taken from the root as the registry accessor takes them; each
// watched path costs one watch of its key, whatever the number of channels.
class ListWatch {
 public:
  ListWatch(KeyWatch& watch, RawKey root);
  ~ListWatch();
  ListWatch(const ListWatch&) = delete;
  ListWatch& operator=(const ListWatch&) = delete;

  // The list at the path was just read, in full or as far as a failure let it: what changes
  // there from now on counts as a change, and no other path is watched any more. False when
  // the tuner key cannot be opened; nothing is watched then.
  bool ReadAt(const std::string& path);

  // The list at the path was just written by this program, however the save ended: what
  // changed there before is forgotten, what changes from now on counts, and the other paths
  // stay watched. False when the tuner key cannot be opened; the path is not watched then.
  bool WrittenAt(const std::string& path);

  // Whether the list changed since it was last read or written at this path; false for a
  // path not watched. Paths are told apart as the registry tells keys apart: a leading
  // backslash, doubled and trailing backslashes and the case of letters make no difference.
  bool ChangedSince(const std::string& path);

  // Takes the watch's news of every watched path, so that a wait on the events is not woken by
  // it again. Each path keeps its news until it is cleared there or the path is read or written
  // again.
  void CollectNews();
  // Whether news was collected of a change at this path, another program's or this program's,
  // since it was read or written there or since its news was cleared; false for a path not
  // watched.
  bool HasNewsAt(const std::string& path) const;
  void ClearNewsAt(const std::string& path);

  // Nothing is watched any more.
  void Forget();

 private:
  struct Watched {
    // In the form in which paths are compared.
    std::string path;
    KeyWatch::Id watch;
    bool news = false;
  };

  std::string Compared(const std::string& path) const;
  std::vector<Watched>::iterator Find(const std::string& compared);
  std::vector<Watched>::const_iterator Find(const std::string& compared) const;

  KeyWatch& watch_;
  RawKey root_;
  // A few paths at most: those a user typed between two Reads.
  std::vector<Watched> watched_;
};

}  // namespace channels
