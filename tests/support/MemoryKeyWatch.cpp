/*
 * Answers watch questions by comparing positions in the registry's log of changes. Start resolves
 * a key to its path and notes how long the log is; Changed and TakeNews then look for later
 * entries at or below that path. The watch holds a reference to the registry, which must outlive
 * it.
 */
#include "tests/support/MemoryKeyWatch.h"

namespace test_support {

MemoryKeyWatch::MemoryKeyWatch(MemoryRegistry& registry) : registry_(registry) {}

std::optional<channels::KeyWatch::Id> MemoryKeyWatch::Start(channels::RawKey root,
                                                            const std::string& path) {
  channels::RawKey key = 0;
  if (!registry_.OpenKey(root, path, key)) {
    return std::nullopt;
  }
  const Id id = next_++;
  // Both marks begin at the same count. TakeNews moves newsSince forward, while since stays put,
  // so Changed keeps answering true after news is taken.
  watched_.emplace(id, Watched{registry_.PathOf(key), registry_.ChangeCount(),
                              registry_.ChangeCount()});
  // The path is enough from here on, so a running watch holds no handle that DeleteKey would
  // report as open.
  registry_.CloseKey(key);
  return id;
}

bool MemoryKeyWatch::Changed(Id watched) {
  const auto found = watched_.find(watched);
  return found != watched_.end() &&
         registry_.ChangedSince(found->second.since, found->second.path);
}

void MemoryKeyWatch::Stop(Id watched) {
  watched_.erase(watched);
}

bool MemoryKeyWatch::TakeNews(Id watched) {
  const auto found = watched_.find(watched);
  if (found == watched_.end() ||
      !registry_.ChangedSince(found->second.newsSince, found->second.path)) {
    return false;
  }
  found->second.newsSince = registry_.ChangeCount();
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
