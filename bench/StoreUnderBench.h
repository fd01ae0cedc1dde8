#pragma once

#include "bench/Harness.h"
#include "channels/ChannelTable.h"
#include "channels/ChannelWindow.h"
#include "channels/TunerStore.h"
#include "registry/Win32Registry.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// A window for the store that only keeps its rows, so that the store's own work is what is
// timed. A message would mean the seeded list is broken, which makes every figure worthless.
class RowKeeper final : public channels::ChannelWindow {
 public:
  explicit RowKeeper(std::string path) : path_(std::move(path)) {}

  std::size_t RowCount() const { return rows_.size(); }

 private:
  std::string Path() override { return path_; }
  void RemoveAllRows() override { rows_.clear(); }
  void AppendRow(std::int32_t channel, const std::string& name) override {
    rows_.emplace_back(channel, name);
  }
  void ShowMessage(channels::MessageKind, const std::string& text) override;
  void DisableSave() override {}

  std::string path_;
  std::vector<std::pair<std::int32_t, std::string>> rows_;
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
  RowKeeper window_;
  channels::ChannelTable table_;
};

}  // namespace bench
