#pragma once

#include "channels/KeyWatch.h"

#include <memory>
#include <string>

namespace registry {

// RegNotifyChangeKeyValue on the key and its subtree, for names and values, signalling an
// event; Windows and Wine give it for the changes of every process. Starting costs one open,
// one event and one registration, whatever the size of the subtree; asking costs one wait
// without waiting and, until a change is seen, one query of the key.
//
// The registration belongs to the thread that starts the watch, and ends when it exits, so
// start it on the thread that lives as long as the watch: the program's only one.
class Win32KeyWatch final : public channels::KeyWatch {
 public:
  Win32KeyWatch();
  ~Win32KeyWatch() override;
  Win32KeyWatch(const Win32KeyWatch&) = delete;
  Win32KeyWatch& operator=(const Win32KeyWatch&) = delete;

  bool Start(channels::RawKey root, const std::string& path) override;
  bool Changed() override;
  void Stop() override;

 private:
  // The watched key's handle and its event, closed together.
  struct Watched;
  std::unique_ptr<Watched> watched_;
};

}  // namespace registry
