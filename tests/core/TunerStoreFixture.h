#pragma once

#include "channels/ChannelTable.h"
#include "channels/TunerStore.h"
#include "tests/support/Checks.h"
#include "tests/support/RecordingWindow.h"
#include "tests/support/RegistryTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

// One channel key to seed; a value left out is not written, the key is created anyway.
struct SeededChannel {
  std::int32_t number;
  std::optional<StoredValue> name;
  std::optional<StoredValue> data;
};

inline SeededChannel Channel(std::int32_t number, const std::string& name,
                             const std::string& data) {
  return {number, Sz(name), Sz(data)};
}

struct TableState {
  std::int32_t range;
  std::vector<Entry> contents;
  std::vector<std::int32_t> rows;

  friend bool operator==(const TableState&, const TableState&) = default;
};

inline void PrintTo(const TableState& state, std::ostream* out) {
  *out << "range " << state.range << ", entries " << testing::PrintToString(state.contents)
       << ", rows " << testing::PrintToString(state.rows);
}

inline TableState StateOf(const channels::ChannelTable& table) {
  return {table.ChannelRange, Contents(table.Channels), table.RowChannels};
}

// "Channel Name" and the data value of a channel key, as stored.
using StoredChannel = std::pair<std::optional<StoredValue>, std::optional<StoredValue>>;

inline StoredChannel AsWritten(const std::string& name, const std::string& data) {
  return {Sz(name), Sz(data)};
}

// The store between a window that records what it is told and a registry of the test's kind.
// The window's path starts at the tuner key "Tuner" below the test's own key.
class TunerStoreFixture : public RegistryTest {
 protected:
  TunerStoreFixture() { UsePath(Tuner()); }

  std::string Tuner() const { return PathTo("Tuner"); }

  static std::string ChannelKey(const std::string& tuner, std::int32_t channel) {
    return tuner + "\\" + std::to_string(channel);
  }

  // The box for a channel key that cannot be opened.
  static WindowEvent NotFound(const std::string& tuner, std::int32_t channel) {
    return WindowEvent::Error("Registry not found: " + ChannelKey(tuner, channel));
  }

  // A fresh window showing path and an empty table, as at start, but with Save enabled, so
  // that whether a command disables it shows.
  void UsePath(const std::string& path) {
    window_ = RecordingWindow();
    path_ = path;
    window_.EnableSave();
    table_ = channels::ChannelTable();
  }

  // Forgets what the window showed so far and enables Save, as an edit does.
  void AfterAnEdit() {
    window_.ClearEvents();
    window_.EnableSave();
  }

  void SeedTuner(const std::string& tuner, const StoredValue& range,
                 const std::vector<SeededChannel>& channels) {
    Registry().SetValue(tuner, "Channel Range", range);
    for (const SeededChannel& channel : channels) {
      const std::string key = ChannelKey(tuner, channel.number);
      Registry().CreateKey(key);
      if (channel.name) {
        Registry().SetValue(key, "Channel Name", *channel.name);
      }
      if (channel.data) {
        Registry().SetValue(key, std::to_string(channel.number), *channel.data);
      }
    }
  }

  // Channels 0 to 2 named "Name n" with data "data n".
  void SeedThreeChannels(const std::string& tuner) {
    SeedTuner(tuner, Dword(2),
              {Channel(0, "Name 0", "data 0"), Channel(1, "Name 1", "data 1"),
               Channel(2, "Name 2", "data 2")});
  }

  // What a read of some other path left behind.
  static TableState EarlierState() {
    return {
        2, {{"Old 0", "old data 0"}, {"Old 1", "old data 1"}, {"Old 2", "old data 2"}}, {0, 1, 2}};
  }

  void LoadEarlierTable() {
    const TableState earlier = EarlierState();
    table_.ChannelRange = earlier.range;
    table_.Channels = Entries(earlier.contents);
    table_.RowChannels = earlier.rows;
  }

  // After reading channels 0 and 2 of three whose key 1 could not be opened, over the earlier
  // table: one message for key 1, no row for it, and its entry as it was.
  void ExpectChannelOneReportedAndSkipped() {
    EXPECT_TRUE(rowsReplaced_);
    EXPECT_EQ(window_.Events(), (std::vector<WindowEvent>{WindowEvent::Error(
                                    "Registry not found: " + ChannelKey(Tuner(), 1))}));
    EXPECT_EQ(StateOf(table_),
              (TableState{
                  2, {{"Name 0", "data 0"}, {"Old 1", "old data 1"}, {"Name 2", "data 2"}}, {0, 2}}));
  }

  // Each sets gotThrough_ to whether the command got to its end (a Read) or wrote every
  // channel (a Save), and returns the text of the failure that stopped it, if any.
  std::string Read() {
    const channels::ReadResult read =
        channels::ReadChannels({Backend(), Root()}, path_, table_, window_);
    gotThrough_ = read.complete;
    rowsReplaced_ = read.rowsReplaced;
    return FailureIn(read.failure);
  }

  std::string Save() {
    const channels::SaveResult saved =
        channels::SaveChannels({Backend(), Root()}, path_, table_, window_);
    gotThrough_ = saved.everyChannel;
    return FailureIn(saved.failure);
  }


  StoredChannel Stored(const std::string& tuner, std::int32_t channel) {
    const std::string key = ChannelKey(tuner, channel);
    return {Registry().Value(key, "Channel Name"), Registry().Value(key, std::to_string(channel))};
  }

  RecordingWindow window_;
  // The path in the window's path box.
  std::string path_;
  channels::ChannelTable table_;
  // Whether the last Read got to its end, or the last Save wrote every channel key.
  bool gotThrough_ = false;
  // Whether the last Read replaced the table's rows.
  bool rowsReplaced_ = false;
};

}  // namespace test_support
