#include "registry/Win32KeyWatch.h"

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <utility>

namespace registry {

struct Win32KeyWatch::Watched {
  HKEY root = nullptr;
  std::string path;
  Scope scope = Scope::KeyAndBelow;
  // The key at the path while it is there, watched with everything below it; while it is
  // missing, the nearest key above it that exists, watched for the names of the keys below it.
  HKEY key = nullptr;
  bool atPath = false;
  HANDLE event = nullptr;
  // A change came and was taken as news: the event was set again to wait for the next one.
  bool changed = false;
  // The registry refused to go on watching: the key counts as changed from then on.
  bool blind = false;

  Watched() = default;
  Watched(const Watched&) = delete;
  Watched& operator=(const Watched&) = delete;
  ~Watched() {
    if (event != nullptr) {
      CloseHandle(event);
    }
    CloseKey();
  }

  // The root is the caller's, also when it is the nearest key above a missing one.
  void CloseKey() {
    if (key != nullptr && key != root) {
      RegCloseKey(key);
    }
    key = nullptr;
  }
};

namespace {

// Query access too, for telling a deleted key from one still there. Null when it cannot be
// opened.
HKEY OpenToWatch(HKEY parent, const std::string& path) {
  HKEY key = nullptr;
  return RegOpenKeyExA(parent, path.c_str(), 0, KEY_NOTIFY | KEY_QUERY_VALUE, &key) ==
                 ERROR_SUCCESS
             ? key
             : nullptr;
}

// Wine signals nothing when the watched key itself is deleted while it has no subkeys, which
// leaves the handle on a key that no longer exists: it says so when queried.
bool IsDeleted(HKEY key) {
  return RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr, nullptr, nullptr) == ERROR_KEY_DELETED;
}

}  // namespace

Win32KeyWatch::Win32KeyWatch(Registration registration) : registration_(registration) {}

Win32KeyWatch::~Win32KeyWatch() = default;

// A key that opens is watched, blind when the registry refuses to say when it changes.
std::optional<channels::KeyWatch::Id> Win32KeyWatch::Start(channels::RawKey root,
                                                           const std::string& path, Scope scope) {
  auto watched = std::make_unique<Watched>();
  watched->root = reinterpret_cast<HKEY>(root);
  watched->path = path;
  watched->scope = scope;
  watched->key = OpenToWatch(watched->root, path);
  watched->atPath = true;
  if (watched->key == nullptr) {
    return std::nullopt;
  }
  watched->event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  watched->blind = watched->event == nullptr;
  if (!watched->blind) {
    Register(*watched);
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

bool Win32KeyWatch::Signalled(const Watched& watched) {
  return WaitForSingleObject(watched.event, 0) == WAIT_OBJECT_0 ||
         (watched.atPath && IsDeleted(watched.key));
}

// The event stays signalled once a change came until it is taken as news, and a deleted key
// stays deleted, so a change stays seen until the watch is stopped.
bool Win32KeyWatch::Changed(Id watched) {
  const Watched* found = watched < watched_.size() ? watched_[watched].get() : nullptr;
  return found != nullptr && (found->changed || found->blind || Signalled(*found));
}

// A registration signals once: the next change is waited for with a new one. A watch above the
// missing key wakes for any key made or deleted below it, and only the key's coming back is
// news. A blind watch told its last news when it went blind.
bool Win32KeyWatch::TakeNews(Id watched) {
  Watched* found = watched < watched_.size() ? watched_[watched].get() : nullptr;
  if (found == nullptr || found->blind || !Signalled(*found)) {
    return false;
  }
  ResetEvent(found->event);
  if (!found->atPath) {
    return Follow(*found) || found->blind;
  }
  found->changed = true;
  if (Register(*found) == ERROR_KEY_DELETED) {
    Follow(*found);
  }
  return true;
}

// A key above the missing one is watched for the names of the keys below it alone: the values
// written there are no business of the watch, and only the key's coming back is news.
LONG Win32KeyWatch::Register(Watched& watched) const {
  const bool below = !watched.atPath || watched.scope == Scope::KeyAndBelow;
  const DWORD filter = !watched.atPath ? REG_NOTIFY_CHANGE_NAME
                       : watched.scope == Scope::KeyAndBelow
                           ? REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET
                           : REG_NOTIFY_CHANGE_LAST_SET;
  const LONG registered =
      registration_(watched.key, below ? TRUE : FALSE, filter, watched.event, TRUE);
  watched.blind = watched.blind || (registered != ERROR_SUCCESS && registered != ERROR_KEY_DELETED);
  return registered;
}

// Walks up the path from the key to the nearest key that exists, the root at the latest. A key
// that comes back while the watch registers sets the event, so that the next wake looks again
// instead of its coming back going untold.
bool Win32KeyWatch::Follow(Watched& watched) const {
  watched.CloseKey();
  const std::string& path = watched.path;
  watched.key = OpenToWatch(watched.root, path);
  watched.atPath = watched.key != nullptr;
  for (std::size_t length = path.size(); watched.key == nullptr && length > 0;) {
    const std::size_t above = path.rfind('\\', length - 1);
    length = above == std::string::npos ? 0 : above;
    watched.key = OpenToWatch(watched.root, path.substr(0, length));
  }
  if (watched.key == nullptr) {
    return false;
  }
  const LONG registered = Register(watched);
  HKEY cameMeanwhile = registered == ERROR_SUCCESS && !watched.atPath
                           ? OpenToWatch(watched.root, path)
                           : nullptr;
  if (registered == ERROR_KEY_DELETED || cameMeanwhile != nullptr) {
    SetEvent(watched.event);
  }
  if (cameMeanwhile != nullptr) {
    RegCloseKey(cameMeanwhile);
  }
  return watched.atPath;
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
    if (watched != nullptr && !watched->blind) {
      events.push_back(watched->event);
    }
  }
  return events;
}

}  // namespace registry
