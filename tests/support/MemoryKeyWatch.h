#pragma once

#include "channels/KeyWatch.h"
#include "tests/support/MemoryRegistry.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

// Watches of keys in a registry held in memory: each sees every key created or deleted and
// every value set or removed at its key or below it (at its key alone, for its own values),
// through the backend or past it, the deletion of the key itself included, as the registry's
// own notice does. A watch keeps to the key's path, so that a key deleted and written again is
// watched as it was.
//
// The registry's refusals, which only this watch brings about on demand, leave a watch blind:
// one refused at its start, or one refused when it would wait for the next change.
class MemoryKeyWatch final : public channels::KeyWatch {
 public:
  explicit MemoryKeyWatch(MemoryRegistry& registry);

  std::optional<Id> Start(channels::RawKey root, const std::string& path, Scope scope) override;
  bool Changed(Id watched) override;
  void Stop(Id watched) override;
  bool TakeNews(Id watched) override;
  std::vector<void*> Events() const override;
  std::string CaseFolded(const std::string& path) const override;

  // Whether every watch started from now on is refused.
  void RefuseStarts(bool refused) { refuseStarts_ = refused; }
  // Whether every watch that takes news from now on is refused the wait for the next change.
  void RefuseRenewals(bool refused) { refuseRenewals_ = refused; }

 private:
  struct Watched {
    std::string path;
    Scope scope;
    // The registry's changes that came before Start.
    std::size_t since = 0;
    // The registry's changes that came before news was last taken.
    std::size_t newsSince = 0;
    bool blind = false;
  };

  bool ChangedSince(const Watched& watched, std::size_t count) const;

  MemoryRegistry& registry_;
  std::map<Id, Watched> watched_;
  Id next_ = 0;
  bool refuseStarts_ = false;
  bool refuseRenewals_ = false;
};

}  // namespace test_support
