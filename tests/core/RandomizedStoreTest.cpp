#include "channels/ChannelEditor.h"
#include "channels/ChannelTable.h"
#include "tests/support/ChannelListModel.h"
#include "tests/support/Checks.h"
#include "tests/support/MemoryRegistry.h"
#include "tests/support/RecordingWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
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

enum class Command {
  Read, Select, Step, Hold, Jump, Edit, Save, ChangePath, ChangeRange, Undo, Redo, Sort
};
const int CommandCount = 12;
const char* const CommandNames[CommandCount] = {"read", "select", "step", "hold",
                                                "jump", "edit",   "save", "path",
                                                "range", "undo",  "redo", "sort"};
const int Weights[CommandCount] = {5, 14, 22, 10, 6, 17, 12, 6, 4, 9, 6, 3};

// A read or a save meets a value that cannot be read or written once in this many.
const int FaultOneIn = 4;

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

// Names in the order of their bytes, capitals first: an order unlike the user's locale, so that
// the sort is seen to follow the order it is given.
std::string ByteOrder(const std::string& name) {
  return name;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The digits from `at` on, without leading zeros; `at` moves past them.
std::string NumberAt(const std::string& name, std::size_t& at) {
  while (at < name.size() && name[at] == '0') {
    ++at;
  }
  const std::size_t first = at;
  while (at < name.size() && IsDigit(name[at])) {
    ++at;
  }
  return name.substr(first, at - first);
}

// Whether name a sorts before name b, walking both byte by byte: digits in a row are one
// number, which goes before any other byte; other bytes go in the order of ByteOrder.
bool SortsBefore(const std::string& a, const std::string& b) {
  std::size_t inA = 0;
  std::size_t inB = 0;
  while (inA < a.size() && inB < b.size()) {
    if (IsDigit(a[inA]) && IsDigit(b[inB])) {
      const std::string numberA = NumberAt(a, inA);
      const std::string numberB = NumberAt(b, inB);
      if (numberA.size() != numberB.size()) {
        return numberA.size() < numberB.size();
      }
      if (numberA != numberB) {
        return numberA < numberB;
      }
    } else if (IsDigit(a[inA]) != IsDigit(b[inB])) {
      return IsDigit(a[inA]);
    } else if (a[inA] != b[inB]) {
      return static_cast<unsigned char>(a[inA]) < static_cast<unsigned char>(b[inB]);
    } else {
      ++inA;
      ++inB;
    }
  }
  return inA == a.size() && inB < b.size();
}

// The editor over the store, driven at random beside the model; the list selection, which lives
// in the window, is the test's own, and so is Save's state in the window, which follows the
// editor after every command as the main window's does.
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
        what = path;
        break;
      case Command::ChangeRange:
        ChangeRange();
        break;
      case Command::Undo:
        UndoStep();
        break;
      case Command::Redo:
        RedoStep();
        break;
      case Command::Sort:
        SortFromSelected();
        break;
    }
    window.SetSaveEnabled(editor.IsUnsaved());
  }

  // Gives the tuner key at the path, when there is one, a "Channel Range" that reads as -1, 0,
  // not at all, as another type, or as a number the table refuses; or the one it was seeded
  // with.
  void ChangeRange() {
    if (!model.HasKey(path)) {
      return;
    }
    const std::vector<std::pair<const char*, std::optional<ModelValue>>> ranges = {
        {"-1", Dword(0xFFFFFFFF)},
        {"0", Dword(0)},
        {"missing", std::nullopt},
        {"a string", ModelValue{test_support::SzType, std::string("2\0", 2)}},
        {"five bytes", ModelValue{test_support::DwordType, std::string("\1\0\0\0\0", 5)}},
        {"-2", Dword(0xFFFFFFFE)},
        {"10000", Dword(10000)},
        {"2147483647", Dword(0x7FFFFFFF)},
        {"as seeded", model.SeededRange(path)},
        {"as seeded", model.SeededRange(path)},
    };
    const auto& [name, range] =
        ranges[static_cast<std::size_t>(Pick(random, static_cast<int>(ranges.size())))];
    what = "Channel Range of " + path + ": " + name;
    model.SetRange(path, range);
    if (range) {
      registry.SetRaw(path, "Channel Range",
                      {static_cast<channels::ValueType>(range->type),
                       test_support::BytesOf(range->bytes)});
    } else {
      registry.RemoveRaw(path, "Channel Range");
    }
  }

  static ModelValue Dword(std::uint32_t value) {
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8) {
      bytes += static_cast<char>((value >> shift) & 0xFF);
    }
    return {test_support::DwordType, bytes};
  }

  // Now and then a value of the kind the command uses that cannot be read or written.
  std::optional<test_support::ModelFault> MaybeFault(
      const std::optional<test_support::ModelFault>& candidate) {
    if (!candidate || !OneIn(random, FaultOneIn)) {
      return std::nullopt;
    }
    what += ", failing " + candidate->keyPath + " \"" + candidate->name + "\"";
    return candidate;
  }

  int Rows() const { return static_cast<int>(model.rows.size()); }

  void ReadTuner() {
    what = "reading " + path;
    const auto failing = MaybeFault(model.PickReadableValue(random, path));
    SCOPED_TRACE(what);
    if (failing) {
      registry.FailDataRead(failing->keyPath, failing->name);
    }
    window.ClearEvents();
    const std::string failure =
        test_support::FailureIn(editor.Read({registry, registry.Root()}, path, window).failure);
    registry.ClearFaults();
    const ModelRead read = model.Read(path, failing);
    std::vector<WindowEvent> expected;
    switch (read.outcome) {
      case ModelRead::Outcome::NoTunerKey:
        expected.push_back(WindowEvent::Warning("Invalid registry name!"));
        break;
      case ModelRead::Outcome::NoChannelRange:
        break;
      case ModelRead::Outcome::Read: {
        auto row = model.rows.begin();
        for (int channel = 0; channel <= read.lastVisited; ++channel) {
          if (row != model.rows.end() && row->channel == channel) {
            ++row;
          } else {
            expected.push_back(
                WindowEvent::Error("Registry not found: " + path + "\\" + std::to_string(channel)));
          }
        }
        selected = -1;
        history.Clear(model.rows);
        break;
      }
    }
    EXPECT_EQ(read.failure, failure);
    EXPECT_EQ(expected, window.Events());
  }

  // Moves the selected row one place at a time, as the arrow buttons and their repeat do,
  // until it has gone `places` or reached the end: one step however many moves it makes, the
  // moves past the end included, which change nothing.
  void Walk(int direction, int places) {
    what = "row " + std::to_string(selected) + ", " + std::to_string(places) +
           (direction < 0 ? " up" : " down");
    SCOPED_TRACE(what);
    if (selected < 0) {
      return;
    }
    const int before = selected;
    editor.BeginGesture();
    bool moved = false;
    for (int place = 0; place < places; ++place) {
      const channels::EditShown shown = editor.MoveRow(selected, selected + direction);
      const int next = selected + direction;
      if (next < 0 || next >= Rows()) {
        EXPECT_FALSE(shown.Changed());
        continue;
      }
      EXPECT_EQ(next, shown.selection);
      model.Exchange(selected, next);
      selected = next;
      moved = true;
    }
    editor.EndGesture();
    if (moved) {
      history.Push(before, model.rows, selected);
    }
  }

  void JumpToEnd(bool top) {
    if (selected < 0) {
      return;
    }
    const int to = top ? 0 : Rows() - 1;
    what = "row " + std::to_string(selected) + " to row " + std::to_string(to);
    SCOPED_TRACE(what);
    const channels::EditShown shown = editor.MoveRow(selected, to);
    if (to == selected) {
      EXPECT_FALSE(shown.Changed());
      return;
    }
    EXPECT_EQ(to, shown.selection);
    const int before = selected;
    model.Carry(selected, to);
    selected = to;
    history.Push(before, model.rows, selected);
  }

  void UndoStep() {
    what = history.InEffect();
    SCOPED_TRACE(what);
    EXPECT_EQ(history.CanUndo(), editor.CanUndo());
    const channels::EditShown shown = editor.Undo();
    if (!history.CanUndo()) {
      EXPECT_FALSE(shown.Changed());
      return;
    }
    std::tie(model.rows, selected) = history.Undo();
    EXPECT_EQ(selected, shown.selection);
  }

  void RedoStep() {
    what = history.InEffect();
    SCOPED_TRACE(what);
    EXPECT_EQ(history.CanRedo(), editor.CanRedo());
    const channels::EditShown shown = editor.Redo();
    if (!history.CanRedo()) {
      EXPECT_FALSE(shown.Changed());
      return;
    }
    std::tie(model.rows, selected) = history.Redo();
    EXPECT_EQ(selected, shown.selection);
  }

  // Sorts from the selected row down by the numbers and bytes of the names, keeping names that
  // sort alike in order.
  void SortFromSelected() {
    if (selected < 0) {
      return;
    }
    what = "sorting from row " + std::to_string(selected);
    SCOPED_TRACE(what);
    const std::vector<ModelRow> before = model.rows;
    std::vector<std::pair<std::string, std::string>> run;
    for (std::size_t row = static_cast<std::size_t>(selected); row < model.rows.size(); ++row) {
      run.emplace_back(model.rows[row].name, model.rows[row].data);
    }
    std::stable_sort(run.begin(), run.end(),
                     [](const auto& a, const auto& b) { return SortsBefore(a.first, b.first); });
    for (std::size_t at = 0; at < run.size(); ++at) {
      ModelRow& row = model.rows[static_cast<std::size_t>(selected) + at];
      std::tie(row.name, row.data) = run[at];
    }
    const channels::EditShown shown = editor.SortByName(selected, ByteOrder);
    EXPECT_EQ(model.rows != before, shown.Changed());
    if (shown.Changed()) {
      history.Push(selected, model.rows, selected);
    }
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
    const std::vector<ModelRow> before = model.rows;
    editor.ReplaceEntry(selected, entry);
    model.Confirm(selected, name, flags);
    if (model.rows != before) {
      history.Push(selected, model.rows, selected);
    }
  }

  void SaveTuner() {
    what = "saving to " + path;
    const auto failing = MaybeFault(model.PickWrittenValue(random, path));
    SCOPED_TRACE(what);
    if (failing) {
      registry.FailWrite(failing->keyPath, failing->name);
    }
    window.ClearEvents();
    const bool saveWasEnabled = window.SaveEnabled();
    const std::string failure =
        test_support::FailureIn(editor.Save({registry, registry.Root()}, path, window).failure);
    registry.ClearFaults();
    EXPECT_EQ(model.Save(path, failing), failure);
    // The store disables Save once it has handled a channel, however the save ends.
    const bool handledOne = !model.rows.empty() && !StoppedAtFirstChannel(failing);
    EXPECT_EQ(saveWasEnabled && handledOne ? std::vector{WindowEvent::SaveDisabled()}
                                           : std::vector<WindowEvent>{},
              window.Events());
    EXPECT_TRUE(model.Matches(MemoryLook(registry)));
  }

  // Whether the failing value belongs to the first row's channel key.
  bool StoppedAtFirstChannel(const std::optional<test_support::ModelFault>& failing) const {
    return failing &&
           failing->keyPath == path + "\\" + std::to_string(model.rows.front().channel);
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
  channels::ChannelEditor editor{table};
  ChannelListModel model{Tuners};
  test_support::ModelHistory history;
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
    EXPECT_EQ(model.Unsaved(), editor.IsUnsaved());
    EXPECT_EQ(0u, registry.OpenHandleCount());
  }
  std::cout << "seed " << seed << ":";
  for (int command = 0; command < CommandCount; ++command) {
    std::cout << ' ' << CommandNames[command] << ' ' << counts[command];
  }
  std::cout << '\n';
}

}  // namespace
