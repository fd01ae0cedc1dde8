#include "tests/support/MemoryKeyWatch.h"

namespace test_support {

MemoryKeyWatch::MemoryKeyWatch(MemoryRegistry& registry) : registry_(registry) {}

bool MemoryKeyWatch::Start(channels::RawKey root, const std::string& path) {
  Stop();
  channels::RawKey key = 0;
  if (!registry_.OpenKey(root, path, key)) {
    return false;
  }
  watched_ = registry_.PathOf(key);
  registry_.CloseKey(key);
  since_ = registry_.ChangeCount();
  return true;
}

bool MemoryKeyWatch::Changed() {
  return watched_ && registry_.ChangedSince(since_, *watched_);
}

void MemoryKeyWatch::Stop() {
  watched_.reset();
}

}  // namespace test_support
