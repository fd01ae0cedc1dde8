#pragma once

#include "channels/KeyWatch.h"

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace registry {

// RegNotifyChangeKeyValue on each watched key, with its subtree for names and values or on
// its own values alone, signalling an event of its own; Windows and Wine give it for the
// changes of every process. Starting costs one open, one event and one registration, whatever
// the size of the subtree; asking costs one wait without waiting and, until a change is seen,
// one query of the key.
//
// A handle stays on the key it opened, and a registration on a deleted key never signals: once
// the key is found deleted, it is opened again by its path, or else, while it is missing, the
// nearest key above it that exists is watched for the names of the keys below it, so that the
// key's coming back wakes the watch; nothing else that wakes it there is news.
//
// A registration belongs to the thread that starts the watch, and ends when it exits, so
// start watches on the thread that lives as long as they do: the program's only one.
//
// A registration the registry refuses for another reason than a deleted key leaves the
// watch blind: it has changed from then on, and no event of it wakes anyone.
class Win32KeyWatch final : public channels::KeyWatch {
 public:
  // RegNotifyChangeKeyValue, or what a test makes of it.
  using Registration = LONG(WINAPI*)(HKEY key, BOOL subtree, DWORD filter, HANDLE event,
                                     BOOL asynchronous);

  explicit Win32KeyWatch(Registration registration = &RegNotifyChangeKeyValue);
  ~Win32KeyWatch() override;
  Win32KeyWatch(const Win32KeyWatch&) = delete;
  Win32KeyWatch& operator=(const Win32KeyWatch&) = delete;

  std::optional<Id> Start(channels::RawKey root, const std::string& path, Scope scope) override;
  bool Changed(Id watched) override;
  void Stop(Id watched) override;
  bool TakeNews(Id watched) override;
  // In the system code page, upper case as the registry compares names.
  std::string CaseFolded(const std::string& path) const override;

  // Valid until their keys' watches are stopped.
  std::vector<void*> Events() const override;

 private:
  // A watched key's handle and its event, closed together.
  struct Watched;

  // Whether a change came that was not taken as news yet, and, for a watch on the key itself,
  // whether the key is deleted.
  static bool Signalled(const Watched& watched);
  // The key at the path is watched again where it is now, or else the nearest key above it
  // that exists; whether the key itself is.
  bool Follow(Watched& watched) const;
  // Registers for the next change of the key the watch holds, with what the registry
  // answered; a refusal for another reason than a deleted key leaves the watch blind.
  LONG Register(Watched& watched) const;

  Registration registration_;
  // By Id; a stopped watch leaves its slot empty for the next one.
  std::vector<std::unique_ptr<Watched>> watched_;
};

}  // namespace registry
