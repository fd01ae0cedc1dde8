#include "registry/Win32KeyWatch.h"

#include <windows.h>

#include <utility>

namespace registry {

struct Win32KeyWatch::Watched {
  HKEY key = nullptr;
  HANDLE event = nullptr;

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

bool Win32KeyWatch::Start(channels::RawKey root, const std::string& path) {
  Stop();
  auto watched = std::make_unique<Watched>();
  // Query access too, for telling a deleted key from one still there.
  if (RegOpenKeyExA(reinterpret_cast<HKEY>(root), path.c_str(), 0, KEY_NOTIFY | KEY_QUERY_VALUE,
                    &watched->key) != ERROR_SUCCESS) {
    watched->key = nullptr;
    return false;
  }
  watched->event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  if (watched->event == nullptr ||
      RegNotifyChangeKeyValue(watched->key, TRUE, WatchedChanges, watched->event, TRUE) !=
          ERROR_SUCCESS) {
    return false;
  }
  watched_ = std::move(watched);
  return true;
}

// The event stays signalled once a change came, and a deleted key stays deleted, so a change
// stays seen until the next Start.
bool Win32KeyWatch::Changed() {
  return watched_ != nullptr && (WaitForSingleObject(watched_->event, 0) == WAIT_OBJECT_0 ||
                                 IsDeleted(watched_->key));
}

void Win32KeyWatch::Stop() {
  watched_.reset();
}

}  // namespace registry
