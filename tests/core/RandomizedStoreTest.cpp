#include "channels/ChannelTable.h"
#include "channels/EditHistory.h"
#include "channels/TunerStore.h"
#include "tests/support/ChannelListModel.h"
#include "tests/support/Checks.h"
#include "tests/support/MemoryRegistry.h"
#include "tests/support/RecordingWindow.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using test_support::ChannelListModel;
using test_support::ModelRead;
using test_support::ModelRow;
using test_support::ModelValue;
using test_support::OneIn;
using test_support::Pick;
using test_support::WindowEvent;

// A full tuner key, one with gaps, and one that does not exist until a save creates it.
const std::vector<std::string> Tuners = {"SOFTWARE\\Tuners\\Full", "SOFTWARE\\Tuners\\Gaps",
                                         "SOFTWARE\\Tuners\\New\\Tuner"};

const int Commands = 5000;

enum class Command { Read, Select, Step, Hold, Jump, Edit, Save, ChangePath };
const int CommandCount = 8;
const char* const CommandNames[CommandCount] = {"read", "select", "step", "hold",
                                                "jump", "edit", "save", "path"};
const int Weights[CommandCount] = {5, 14, 22, 10, 6, 17, 12, 6};

class MemoryLook final : public test_support::RegistryLook {
 public:
  explicit MemoryLook(const test_support::MemoryRegistry& registry) : registry_(registry) {}

  bool HasKey(const std::string& path) const override { return registry_.HasKey(path); }

  std::optional<ModelValue> Value(const std::string& keyPath,
                                  const std::string& name) const override {
    const auto raw = registry_.Raw(keyPath, name);
    if (!raw) {
      return std::nullopt;
    }
    return ModelValue{static_cast<std::uint32_t>(raw->type),
                      std::string(raw->bytes.begin(), raw->bytes.end())};
  }

 private:
  const test_support::MemoryRegistry& registry_;
};

// The store, the table and the moves of the rows, driven at random beside the model; the list
// selection, which lives in the window, is the test's own.
class RandomizedStoreTest : public testing::Test {
 protected:
  void SeedRegistry() {
    model.SeedTuners(random);
    for (const auto& [key, values] : model.Keys()) {
      registry.AddKey(key);
      for (const auto& [name, value] : values) {
        registry.SetRaw(key, name, {static_cast<channels::ValueType>(value.type),
                                    test_support::BytesOf(value.bytes)});
      }
    }
    window.SetPath(path);
  }

  void Run(Command command) {
    switch (command) {
      case Command::Read:
        ReadTuner();
        break;
      case Command::Select:
        if (!model.rows.empty()) {
          selected = Pick(random, Rows());
          what = "row " + std::to_string(selected);
        }
        break;
      case Command::Step:
        Walk(OneIn(random, 2) ? -1 : 1, 1);
        break;
      case Command::Hold:
        Walk(OneIn(random, 2) ? -1 : 1, 2 + Pick(random, 6));
        break;
      case Command::Jump:
        JumpToEnd(OneIn(random, 2));
        break;
      case Command::Edit:
        EditSelected();
        break;
      case Command::Save:
        SaveTuner();
        break;
      case Command::ChangePath:
        path = Tuners[static_cast<std::size_t>(Pick(random, static_cast<int>(Tuners.size())))];
        window.SetPath(path);
        what = path;
        break;
    }
  }

  int Rows() const { return static_cast<int>(model.rows.size()); }

  void ReadTuner() {
    what = "reading " + path;
    SCOPED_TRACE(what);
    window.ClearEvents();
    const std::string failure = test_support::FailureOf(
        [this] { channels::ReadChannels({registry, registry.Root()}, table, window); });
    const ModelRead read = model.Read(path);
    std::vector<WindowEvent> expected;
    switch (read.outcome) {
      case ModelRead::Outcome::NoTunerKey:
        expected.push_back(WindowEvent::Warning("Invalid registry name!"));
        break;
      case ModelRead::Outcome::NoChannelRange:
        break;
      case ModelRead::Outcome::Read: {
        expected.push_back(WindowEvent::RemoveAllRows());
        auto row = model.rows.begin();
        for (int channel = 0; channel <= read.highest; ++channel) {
          if (row != model.rows.end() && row->channel == channel) {
            expected.push_back(WindowEvent::Row(channel, row->name));
            ++row;
          } else {
            expected.push_back(
                WindowEvent::Error("Registry not found: " + path + "\\" + std::to_string(channel)));
          }
        }
        expected.push_back(WindowEvent::DisableSave());
        selected = -1;
        break;
      }
    }
    EXPECT_EQ(read.outcome == ModelRead::Outcome::NoChannelRange
                  ? "Failed to get data for 'Channel Range'"
                  : "no failure",
              failure);
    EXPECT_EQ(expected, window.Events());
  }

  // Moves the selected row one place at a time, as the arrow buttons and their repeat do,
  // until it has gone `places` or reached the end.
  void Walk(int direction, int places) {
    what = "row " + std::to_string(selected) + ", " + std::to_string(places) +
           (direction < 0 ? " up" : " down");
    SCOPED_TRACE(what);
    for (int place = 0; place < places && selected >= 0; ++place) {
      const int next = selected + direction;
      if (next < 0 || next >= Rows()) {
        break;
      }
      channels::MoveRow(table, selected, next);
      model.Exchange(selected, next);
      selected = next;
    }
  }

  void JumpToEnd(bool top) {
    if (selected < 0) {
      return;
    }
    const int to = top ? 0 : Rows() - 1;
    what = "row " + std::to_string(selected) + " to row " + std::to_string(to);
    SCOPED_TRACE(what);
    channels::MoveRow(table, selected, to);
    model.Carry(selected, to);
    selected = to;
  }

  // Opens the properties of the selected row: they show the model's flags; OK writes a new
  // name and flags as the dialog does, Cancel nothing.
  void EditSelected() {
    if (selected < 0) {
      return;
    }
    what = "properties of row " + std::to_string(selected);
    SCOPED_TRACE(what);
    const auto channel =
        static_cast<std::size_t>(table.RowChannels.at(static_cast<std::size_t>(selected)));
    channels::TChannelEntry entry = table.Channels.at(channel);
    const channels::ChannelFlags shown = channels::ReadFlags(entry.Data);
    EXPECT_EQ(model.Flags(selected), std::make_pair(shown.preview, shown.listed));
    EXPECT_EQ(model.HasFlagsDigit(selected), channels::HasFlags(entry.Data));
    const std::string name =
        OneIn(random, 3) ? model.rows[static_cast<std::size_t>(selected)].name
                         : test_support::RandomText(random, 12);
    const std::pair<bool, bool> flags = {OneIn(random, 2), OneIn(random, 2)};
    if (OneIn(random, 4)) {
      what += ", Cancel";
      return;
    }
    what += ", OK";
    channels::WriteFlags(entry.Data, {flags.first, flags.second});
    entry.Name = name;
    table.Channels.at(channel) = entry;
    model.Confirm(selected, name, flags);
  }

  void SaveTuner() {
    what = "saving to " + path;
    SCOPED_TRACE(what);
    window.ClearEvents();
    EXPECT_EQ("no failure", test_support::FailureOf([this] {
                channels::SaveChannels({registry, registry.Root()}, table, window);
              }));
    model.Save(path);
    EXPECT_EQ(std::vector<WindowEvent>(model.rows.size(), WindowEvent::DisableSave()),
              window.Events());
    EXPECT_TRUE(model.Matches(MemoryLook(registry)));
  }

  std::vector<ModelRow> TableRows() const {
    std::vector<ModelRow> rows;
    for (const std::int32_t channel : table.RowChannels) {
      const channels::TChannelEntry& entry = table.Channels.at(static_cast<std::size_t>(channel));
      rows.push_back({channel, entry.Name, entry.Data});
    }
    return rows;
  }

  test_support::MemoryRegistry registry;
  test_support::RecordingWindow window;
  channels::ChannelTable table;
  ChannelListModel model{Tuners};
  std::mt19937 random;
  std::string path = Tuners[0];
  int selected = -1;
  // What the command at hand did, for the messages of failed checks.
  std::string what;
};

TEST_F(RandomizedStoreTest, ThousandsOfCommandsLeaveTheRegistryAsTheModelSays) {
  const std::uint32_t seed = test_support::RandomSeed(20240611);
  SCOPED_TRACE("seed " + std::to_string(seed) + " (CORVANE_RANDOM_SEED runs another)");
  random.seed(seed);
  SeedRegistry();
  int counts[CommandCount] = {};
  for (int number = 0; number < Commands && !HasFailure(); ++number) {
    const int picked = test_support::PickWeighted(random, Weights);
    SCOPED_TRACE("command " + std::to_string(number) + ": " + CommandNames[picked]);
    what.clear();
    Run(static_cast<Command>(picked));
    ++counts[picked];
    SCOPED_TRACE(what);
    EXPECT_EQ(model.rows, TableRows());
    EXPECT_EQ(0u, registry.OpenHandleCount());
  }
  std::cout << "seed " << seed << ":";
  for (int command = 0; command < CommandCount; ++command) {
    std::cout << ' ' << CommandNames[command] << ' ' << counts[command];
  }
  std::cout << '\n';
}

}  // namespace
