#pragma once

#include "channels/KeyWatch.h"
#include "channels/RegistryBackend.h"

#include <optional>
#include <string>
#include <vector>

namespace channels {

// Whether the channel list at a path changed since this program last read or saved it there:
// the tuner's own software may rewrite it meanwhile, and a save would then overwrite what it
// wrote. It knows that for every path whose list was read or saved since the last read, so a
// save back to where the rows came from still asks after saves to other paths. Paths are
// those of the path box, taken from the root as the registry accessor takes them; each
// watched path costs one watch of its key, whatever the number of channels.
//
// A list is watched from before it is read, so that what another program changes during the
// read counts as a change. A save writes the channel keys itself and cannot tell another
// program's writes there from its own; during its walk only the list's own values ("Channel
// Range") and its deletion are watched, and what changes there counts.
class ListWatch {
 public:
  // A watch of a path started before the program reads or writes its list, handed back once
  // it is through.
  struct Armed {
    std::string path;
    std::optional<KeyWatch::Id> watch;
  };

  ListWatch(KeyWatch& watch, RawKey root);
  ~ListWatch();
  ListWatch(const ListWatch&) = delete;
  ListWatch& operator=(const ListWatch&) = delete;

  // Before a read: the list at the path is watched from now on, beside the paths watched
  // already.
  Armed BeforeRead(const std::string& path);
  // The read replaced the list shown with the one at the armed path, in full or as far as a
  // failure let it: what changed there since it was armed counts, and no other path is watched
  // any more. False when the tuner key could not be opened; nothing is watched then.
  bool ReadAt(Armed armed);
  // The read left the list shown as it was: everything stays watched as it was before it.
  void ReadRefused(Armed armed);

  // Before a save's walk: the values of the list's own key, and its deletion, are watched.
  Armed BeforeSave(const std::string& path);
  // The list at the armed path was just written by this program, however the save ended:
  // what changed there before is forgotten but for what the armed watch saw, what changes
  // from now on counts, and the other paths stay watched. False when the tuner key cannot be
  // opened; the path is not watched then.
  bool WrittenAt(Armed armed);

  // Whether the list changed since it was last read or written at this path; false for a
  // path not watched. Paths are told apart as the registry tells keys apart: a leading
  // backslash, doubled and trailing backslashes and the case of letters make no difference.
  bool ChangedSince(const std::string& path);

  // Takes the watch's news of every watched path, so that a wait on the events is not woken by
  // it again; whether any came. Each path keeps its news until it is cleared there or the path
  // is read or written again.
  bool CollectNews();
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
    // A change came while the program wrote the list, which the watch since cannot see.
    bool changedDuringSave = false;
  };

  Armed Arm(const std::string& path, KeyWatch::Scope scope);
  void Stop(const Armed& armed);
  std::string Compared(const std::string& path) const;
  std::vector<Watched>::iterator Find(const std::string& compared);
  std::vector<Watched>::const_iterator Find(const std::string& compared) const;

  KeyWatch& watch_;
  RawKey root_;
  // A few paths at most: those a user typed between two Reads.
  std::vector<Watched> watched_;
};

}  // namespace channels
