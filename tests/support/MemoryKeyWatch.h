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
// every value set or removed at its key or below it, through the backend or past it, the
// deletion of the key itself included, as the registry's own notice does. A watch keeps to the
// key's path, so that a key deleted and written again is watched as it was.
class MemoryKeyWatch final : public channels::KeyWatch {
 public:
  explicit MemoryKeyWatch(MemoryRegistry& registry);

  std::optional<Id> Start(channels::RawKey root, const std::string& path) override;
  bool Changed(Id watched) override;
  void Stop(Id watched) override;
  bool TakeNews(Id watched) override;
  std::vector<void*> Events() const override;
  std::string CaseFolded(const std::string& path) const override;

 private:
  struct Watched {
    std::string path;
    // The registry's changes that came before Start.
    std::size_t since = 0;
    // The registry's changes that came before news was last taken.
    std::size_t newsSince = 0;
  };

  MemoryRegistry& registry_;
  std::map<Id, Watched> watched_;
  Id next_ = 0;
};

}  // namespace test_support
