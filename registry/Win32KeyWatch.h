#pragma once

#include "channels/KeyWatch.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace registry {

// RegNotifyChangeKeyValue on each watched key and its subtree, for names and values,
// signalling an event of its own; Windows and Wine give it for the changes of every process.
// Starting costs one open, one event and one registration, whatever the size of the subtree;
// asking costs one wait without waiting and, until a change is seen, one query of the key.
//
// A registration belongs to the thread that starts the watch, and ends when it exits, so
// start watches on the thread that lives as long as they do: the program's only one.
class Win32KeyWatch final : public channels::KeyWatch {
 public:
  Win32KeyWatch();
  ~Win32KeyWatch() override;
  Win32KeyWatch(const Win32KeyWatch&) = delete;
  Win32KeyWatch& operator=(const Win32KeyWatch&) = delete;

  std::optional<Id> Start(channels::RawKey root, const std::string& path) override;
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
  // By Id; a stopped watch leaves its slot empty for the next one.
  std::vector<std::unique_ptr<Watched>> watched_;
};

}  // namespace registry
