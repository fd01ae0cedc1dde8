#pragma once

#include "bench/Harness.h"
#include "channels/ChannelTable.h"
#include "channels/ChannelWindow.h"
#include "channels/TunerStore.h"
#include "registry/Win32Registry.h"


namespace bench {

// A window for the store that shows nothing, so that the store's own work is what is timed. A
// message would mean the seeded list is broken, which makes every figure worthless.
class SilentWindow final : public channels::ChannelWindow {
 private:
  void ShowMessage(channels::MessageKind, const std::string& text) override;
  void DisableSave() override {}
};

// The program's store on the real registry, reading into and saving from one table.
class StoreUnderBench {
 public:
  explicit StoreUnderBench(const SeededList& list);

  void Read();
  void Save();
  // Throws unless the store read the list as it was seeded.
  void CheckRead() const;

 private:
  registry::Win32Registry backend_;
  channels::RegistryRoot root_;
  const SeededList& list_;
  SilentWindow window_;
  channels::ChannelTable table_;
};

}  // namespace bench
