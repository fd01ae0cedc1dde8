#include "channels/ListWatch.h"

#include <algorithm>
#include <utility>

namespace channels {
namespace {

// The path from the root: one leading backslash means the root, as the accessor takes it.
std::string FromRoot(const std::string& path) {
  return !path.empty() && path.front() == '\\' ? path.substr(1) : path;
}

// The registry splits a path on backslashes and skips empty parts: one text for all the ways
// of writing the same parts.
std::string WithSingleBackslashes(const std::string& path) {
  std::string single;
  for (const char c : FromRoot(path)) {
    if (c == '\\' && (single.empty() || single.back() == '\\')) {
      continue;
    }
    single.push_back(c);
  }
  if (!single.empty() && single.back() == '\\') {
    single.pop_back();
  }
  return single;
}

}  // namespace

ListWatch::ListWatch(KeyWatch& watch, RawKey root) : watch_(watch), root_(root) {}

ListWatch::~ListWatch() {
  Forget();
}

ListWatch::Armed ListWatch::Arm(const std::string& path, KeyWatch::Scope scope) {
  return {path, watch_.Start(root_, FromRoot(path), scope)};
}

void ListWatch::Stop(const Armed& armed) {
  if (armed.watch) {
    watch_.Stop(*armed.watch);
  }
}

ListWatch::Armed ListWatch::BeforeRead(const std::string& path) {
  return Arm(path, KeyWatch::Scope::KeyAndBelow);
}

bool ListWatch::ReadAt(Armed armed) {
  Forget();
  if (armed.watch) {
    watched_.push_back({Compared(armed.path), *armed.watch});
  }
  return armed.watch.has_value();
}

void ListWatch::ReadRefused(Armed armed) {
  Stop(armed);
}

ListWatch::Armed ListWatch::BeforeSave(const std::string& path) {
  return Arm(path, KeyWatch::Scope::OwnValues);
}

// The watch of the whole list starts once the save's own writes are through; what the armed
// watch saw during them is another program's, and is news. An armed watch that the registry
// refused saw nothing.
bool ListWatch::WrittenAt(Armed armed) {
  const bool changedDuringSave = armed.watch && watch_.TakeNews(*armed.watch);
  Stop(armed);
  std::string compared = Compared(armed.path);
  const auto earlier = Find(compared);
  if (earlier != watched_.end()) {
    watch_.Stop(earlier->watch);
    watched_.erase(earlier);
  }
  const auto started = watch_.Start(root_, FromRoot(armed.path), KeyWatch::Scope::KeyAndBelow);
  if (started) {
    watched_.push_back({std::move(compared), *started, changedDuringSave, changedDuringSave});
  }
  return started.has_value();
}

bool ListWatch::ChangedSince(const std::string& path) {
  const auto found = Find(Compared(path));
  return found != watched_.end() && (found->changedDuringSave || watch_.Changed(found->watch));
}

bool ListWatch::CollectNews() {
  bool came = false;
  for (Watched& watched : watched_) {
    const bool news = watch_.TakeNews(watched.watch);
    watched.news = news || watched.news;
    came = came || news;
  }
  return came;
}

bool ListWatch::HasNewsAt(const std::string& path) const {
  const auto found = Find(Compared(path));
  return found != watched_.end() && found->news;
}

void ListWatch::ClearNewsAt(const std::string& path) {
  const auto found = Find(Compared(path));
  if (found != watched_.end()) {
    found->news = false;
  }
}

void ListWatch::Forget() {
  for (const Watched& watched : watched_) {
    watch_.Stop(watched.watch);
  }
  watched_.clear();
}

std::vector<ListWatch::Watched>::const_iterator ListWatch::Find(
    const std::string& compared) const {
  return std::find_if(watched_.begin(), watched_.end(),
                      [&](const Watched& watched) { return watched.path == compared; });
}

std::vector<ListWatch::Watched>::iterator ListWatch::Find(const std::string& compared) {
  return watched_.begin() + (std::as_const(*this).Find(compared) - watched_.cbegin());
}

std::string ListWatch::Compared(const std::string& path) const {
  return watch_.CaseFolded(WithSingleBackslashes(path));
}

}  // namespace channels
