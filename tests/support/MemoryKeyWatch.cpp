/*
 * Tells whether a registry key has changed by searching the registry's running list of changes,
 * with nothing sent to it when a change happens. Start keeps the key's folded path and two marks
 * in that list, one that Changed measures from and one that TakeNews moves forward, so taking news
 * does not hide a change from Changed.
 */
#include "tests/support/MemoryKeyWatch.h"

namespace test_support {

MemoryKeyWatch::MemoryKeyWatch(MemoryRegistry& registry) : registry_(registry) {}

std::optional<channels::KeyWatch::Id> MemoryKeyWatch::Start(channels::RawKey root,
                                                            const std::string& path,
                                                            Scope scope) {
  channels::RawKey key = 0;
  if (!registry_.OpenKey(root, path, key)) {
    return std::nullopt;
  }
  const Id id = next_++;
  watched_.emplace(id, Watched{registry_.PathOf(key), scope, registry_.ChangeCount(),
                              registry_.ChangeCount(), refuseStarts_});
  // Only the path is kept; a handle left open would make a later DeleteKey of this key fail the
  // test.
  registry_.CloseKey(key);
  return id;
}

bool MemoryKeyWatch::ChangedSince(const Watched& watched, std::size_t count) const {
  return watched.scope == Scope::KeyAndBelow ? registry_.ChangedSince(count, watched.path)
                                             : registry_.ChangedAtSince(count, watched.path);
}

bool MemoryKeyWatch::Changed(Id watched) {
  const auto found = watched_.find(watched);
  return found != watched_.end() &&
         (found->second.blind || ChangedSince(found->second, found->second.since));
}

void MemoryKeyWatch::Stop(Id watched) {
  watched_.erase(watched);
}

bool MemoryKeyWatch::TakeNews(Id watched) {
  const auto found = watched_.find(watched);
  if (found == watched_.end() || found->second.blind ||
      !ChangedSince(found->second, found->second.newsSince)) {
    return false;
  }
  found->second.newsSince = registry_.ChangeCount();
  // A blind watch gives no more news, while Changed answers true from here until Stop.
  found->second.blind = refuseRenewals_;
  return true;
}

// Nothing to wait on: the registry in memory changes only when its own thread changes it.
std::vector<void*> MemoryKeyWatch::Events() const {
  return {};
}

std::string MemoryKeyWatch::CaseFolded(const std::string& path) const {
  return MemoryRegistry::CaseFolded(path);
}

}  // namespace test_support
