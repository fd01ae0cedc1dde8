#include "registry/Win32KeyWatch.h"

#include <windows.h>

#include <algorithm>
#include <utility>

namespace registry {

struct Win32KeyWatch::Watched {
  HKEY key = nullptr;
  HANDLE event = nullptr;
  // A change came and was taken as news: the event was set again to wait for the next one.
  bool changed = false;

  Watched() = default;
  Watched(const Watched&) = delete;
  Watched& operator=(const Watched&) = delete;
  ~Watched() {
    if (event != nullptr) {
      CloseHandle(event);
    }
    if (key != nullptr) {
      RegCloseKey(key);
    }
  }
};

namespace {

const DWORD WatchedChanges = REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET;

// Wine signals nothing when the watched key itself is deleted while it has no subkeys, which
// leaves the handle on a key that no longer exists: it says so when queried.
bool IsDeleted(HKEY key) {
  return RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr, nullptr, nullptr) == ERROR_KEY_DELETED;
}

}  // namespace

Win32KeyWatch::Win32KeyWatch() = default;

Win32KeyWatch::~Win32KeyWatch() = default;

std::optional<channels::KeyWatch::Id> Win32KeyWatch::Start(channels::RawKey root,
                                                           const std::string& path) {
  auto watched = std::make_unique<Watched>();
  // Query access too, for telling a deleted key from one still there.
  if (RegOpenKeyExA(reinterpret_cast<HKEY>(root), path.c_str(), 0, KEY_NOTIFY | KEY_QUERY_VALUE,
                    &watched->key) != ERROR_SUCCESS) {
    watched->key = nullptr;
    return std::nullopt;
  }
  watched->event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  if (watched->event == nullptr ||
      RegNotifyChangeKeyValue(watched->key, TRUE, WatchedChanges, watched->event, TRUE) !=
          ERROR_SUCCESS) {
    return std::nullopt;
  }
  const auto slot = std::find(watched_.begin(), watched_.end(), nullptr);
  const auto id = static_cast<Id>(slot - watched_.begin());
  if (slot == watched_.end()) {
    watched_.push_back(std::move(watched));
  } else {
    *slot = std::move(watched);
  }
  return id;
}

// The event stays signalled once a change came until it is taken as news, and a deleted key
// stays deleted, so a change stays seen until the watch is stopped.
bool Win32KeyWatch::Changed(Id watched) {
  const Watched* found = watched < watched_.size() ? watched_[watched].get() : nullptr;
  return found != nullptr && (found->changed || WaitForSingleObject(found->event, 0) ==
                                                     WAIT_OBJECT_0 || IsDeleted(found->key));
}

// A registration signals once: the next change is waited for with a new one.
bool Win32KeyWatch::TakeNews(Id watched) {
  Watched* found = watched < watched_.size() ? watched_[watched].get() : nullptr;
  if (found == nullptr || WaitForSingleObject(found->event, 0) != WAIT_OBJECT_0) {
    return false;
  }
  found->changed = true;
  ResetEvent(found->event);
  RegNotifyChangeKeyValue(found->key, TRUE, WatchedChanges, found->event, TRUE);
  return true;
}

void Win32KeyWatch::Stop(Id watched) {
  if (watched < watched_.size()) {
    watched_[watched].reset();
  }
}

// The registry takes an ANSI name in the system code page to Unicode and compares names in
// upper case, by no user's locale: the path is folded the same way, and left in Unicode, so
// that no letter's upper case has to be found a place in the code page.
std::string Win32KeyWatch::CaseFolded(const std::string& path) const {
  const int size = static_cast<int>(path.size());
  if (size == 0) {
    return path;
  }
  std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(CP_ACP, 0, path.data(), size,
                                                                 nullptr, 0)),
                    L'\0');
  const int length = static_cast<int>(wide.size());
  MultiByteToWideChar(CP_ACP, 0, path.data(), size, wide.data(), length);
  std::wstring upper(wide.size(), L'\0');
  LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE, wide.data(), length, upper.data(), length);
  return std::string(reinterpret_cast<const char*>(upper.data()), upper.size() * sizeof(wchar_t));
}

std::vector<void*> Win32KeyWatch::Events() const {
  std::vector<void*> events;
  for (const auto& watched : watched_) {
    if (watched != nullptr) {
      events.push_back(watched->event);
    }
  }
  return events;
}

}  // namespace registry
