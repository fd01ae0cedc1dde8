#pragma once

// A plain account of what reading, reordering, editing and saving should do to the tuner's
// channel list, kept beside the program in the randomized runs. It shares no code with the
// program: the registry is a map from key paths to values, the editor a list of rows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

// A registry value: the registry's number for its type and its data, byte for byte.
struct ModelValue {
  std::uint32_t type = 0;
  std::string bytes;

  friend bool operator==(const ModelValue&, const ModelValue&) = default;
};

inline constexpr std::uint32_t SzType = 1;
inline constexpr std::uint32_t ExpandSzType = 2;
inline constexpr std::uint32_t DwordType = 4;

inline ModelValue SzValue(const std::string& text) {
  return {SzType, text + '\0'};
}

// Printable ASCII as it stands, every other byte as \xHH.
inline std::string Escaped(const std::string& bytes) {
  std::string text;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
      text += c;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      text += hex;
    }
  }
  return text;
}

// A registry as a randomized run looks at it, past the code under test.
class RegistryLook {
 public:
  virtual ~RegistryLook() = default;
  virtual bool HasKey(const std::string& path) const = 0;
  virtual std::optional<ModelValue> Value(const std::string& keyPath,
                                          const std::string& name) const = 0;
};

// One row of the editor's list: the channel number it shows and the entry behind it.
struct ModelRow {
  int channel = 0;
  std::string name;
  std::string data;

  friend bool operator==(const ModelRow&, const ModelRow&) = default;
};

inline void PrintTo(const ModelRow& row, std::ostream* out) {
  *out << row.channel << " \"" << Escaped(row.name) << "\" \"" << Escaped(row.data) << '"';
}

// What a Read of a tuner key comes to.
struct ModelRead {
  // NoChannelRange: "Channel Range" could not be read, and nothing changed. Read: the rows
  // were removed and rebuilt as far as the read went.
  enum class Outcome { NoTunerKey, NoChannelRange, Read };

  Outcome outcome = Outcome::Read;
  int highest = -1;
  // The channel keys from 0 to lastVisited that are not there, in channel order.
  std::vector<int> missing;
  // The last channel whose key was looked at and reported or given a row.
  int lastVisited = -1;
  // The failure report, or "no failure".
  std::string failure = "no failure";
  // Whether the read reached its end, which disables Save.
  bool completed = false;
};

// A value of a key that cannot be read, or written.
struct ModelFault {
  std::string keyPath;
  std::string name;
};

// Picks from [0, count) alike on every platform, which the standard distributions do not.
inline int Pick(std::mt19937& random, int count) {
  return static_cast<int>(random() % static_cast<std::uint32_t>(count));
}

inline bool OneIn(std::mt19937& random, int count) {
  return Pick(random, count) == 0;
}

// An index into weights, each as likely as its weight.
template <std::size_t N>
int PickWeighted(std::mt19937& random, const int (&weights)[N]) {
  int total = 0;
  for (const int weight : weights) {
    total += weight;
  }
  int left = Pick(random, total);
  for (std::size_t index = 0; index < N; ++index) {
    left -= weights[index];
    if (left < 0) {
      return static_cast<int>(index);
    }
  }
  return static_cast<int>(N) - 1;
}

// The fixed seed, or the one in CORVANE_RANDOM_SEED to explore others.
inline std::uint32_t RandomSeed(std::uint32_t fixed) {
  const char* const chosen = std::getenv("CORVANE_RANDOM_SEED");
  if (chosen == nullptr || *chosen == '\0') {
    return fixed;
  }
  return static_cast<std::uint32_t>(std::strtoul(chosen, nullptr, 10));
}

// Letters, digits, punctuation and bytes above 127 that the system code page keeps as they are.
inline constexpr char TextBytes[] = "ABCabxyz0189 -.&/\\\x80\xA0\xC4\xE9\xFF";

inline std::string RandomText(std::mt19937& random, int longest) {
  std::string text;
  const int length = Pick(random, longest + 1);
  for (int at = 0; at < length; ++at) {
    text += TextBytes[Pick(random, static_cast<int>(sizeof TextBytes) - 1)];
  }
  return text;
}

// A data string that is often too short for the flags digit or ends right after it, and
// whose 22nd byte is mostly a digit.
inline std::string RandomData(std::mt19937& random) {
  const int lengths[] = {0, 21, 22, 24, 24, 30, 30, 40};
  const int length = lengths[Pick(random, static_cast<int>(std::size(lengths)))];
  std::string data;
  for (int at = 0; at < length; ++at) {
    data += TextBytes[Pick(random, static_cast<int>(sizeof TextBytes) - 1)];
  }
  const char digits[] = "0123456789A +";
  if (length > 21) {
    data[21] = digits[Pick(random, static_cast<int>(sizeof digits) - 1)];
  }
  return data;
}

class ChannelListModel final : public RegistryLook {
 public:
  explicit ChannelListModel(std::vector<std::string> tuners) : tuners_(std::move(tuners)) {}

  // Keys and values as the registry should hold them, by key path; every key listed exists.
  const std::map<std::string, std::map<std::string, ModelValue>>& Keys() const { return keys_; }

  // The first tuner key with every channel from 0 to a random highest number of 1 to 5, the
  // second with channels up to 7 to 11 of which one to three above the first one's highest
  // are missing; no save can create those, as no read gives them a row. Other tuner keys do
  // not exist. Names and data strings are random.
  void SeedTuners(std::mt19937& random) {
    const int full = 1 + Pick(random, 5);
    SeedTuner(random, tuners_.at(0), full, {});
    const int highest = 7 + Pick(random, 5);
    std::set<int> gaps;
    const int count = 1 + Pick(random, 3);
    for (int gap = 0; gap < count; ++gap) {
      gaps.insert(full + 1 + Pick(random, highest - full));
    }
    SeedTuner(random, tuners_.at(1), highest, gaps);
  }

  bool HasKey(const std::string& path) const override { return keys_.contains(path); }

  std::optional<ModelValue> Value(const std::string& keyPath,
                                  const std::string& name) const override {
    const auto key = keys_.find(keyPath);
    if (key == keys_.end()) {
      return std::nullopt;
    }
    const auto value = key->second.find(name);
    if (value == key->second.end()) {
      return std::nullopt;
    }
    return value->second;
  }

  // Rows for the channel keys that exist, in channel order, with their values' texts, as far
  // as the read gets: "Channel Range" must be a REG_DWORD of at most four bytes that the table
  // takes, and a value that cannot be read stops the read at its channel, which gets no row.
  ModelRead Read(const std::string& tuner, const std::optional<ModelFault>& failing = {}) {
    ModelRead read;
    if (!HasKey(tuner)) {
      read.outcome = ModelRead::Outcome::NoTunerKey;
      return read;
    }
    const std::optional<ModelValue> range = Value(tuner, "Channel Range");
    if (!range || range->bytes.size() > 4) {
      read.outcome = ModelRead::Outcome::NoChannelRange;
      read.failure = "Failed to get data for 'Channel Range'";
      return read;
    }
    if (range->type != DwordType) {
      read.outcome = ModelRead::Outcome::NoChannelRange;
      read.failure = "Invalid data type for 'Channel Range'";
      return read;
    }
    read.highest = HighestOf(*range);
    const bool unsavedBefore = Unsaved();
    rows.clear();
    TakeSaved(!unsavedBefore);
    if (read.highest < -1 || read.highest >= MaxChannels) {
      read.failure = "Range check error";
      return read;
    }
    for (int channel = 0; channel <= read.highest; ++channel) {
      const std::string key = ChannelKey(tuner, channel);
      if (!HasKey(key)) {
        read.missing.push_back(channel);
        read.lastVisited = channel;
        continue;
      }
      for (const std::string& name : {std::string("Channel Name"), std::to_string(channel)}) {
        if (failing && failing->keyPath == key && failing->name == name) {
          read.failure = "Failed to get data for '" + name + "'";
          TakeSaved(!unsavedBefore);
          return read;
        }
      }
      rows.push_back({channel, TextOf(key, "Channel Name"), TextOf(key, std::to_string(channel))});
      read.lastVisited = channel;
    }
    read.completed = true;
    TakeSaved(true);
    return read;
  }

  // Both values of the channel key of every row, as REG_SZ, creating what is missing, up to a
  // value that cannot be written; the failure report, or "no failure". A save that wrote every
  // row leaves nothing unsaved; one that failed leaves the list unsaved whatever it holds.
  std::string Save(const std::string& tuner, const std::optional<ModelFault>& failing = {}) {
    for (const ModelRow& row : rows) {
      keys_[tuner];
      const std::string keyPath = ChannelKey(tuner, row.channel);
      std::map<std::string, ModelValue>& key = keys_[keyPath];
      const std::pair<std::string, std::string> values[] = {
          {"Channel Name", row.name}, {std::to_string(row.channel), row.data}};
      for (const auto& [name, text] : values) {
        if (failing && failing->keyPath == keyPath && failing->name == name) {
          savedKnown_ = false;
          return "Failed to set data for '" + name + "'";
        }
        key[name] = SzValue(text);
      }
    }
    TakeSaved(true);
    return "no failure";
  }

  // Whether the rows differ from those the registry held after the last read or the last
  // save that wrote every row, or a save or a read that stopped part way left that unknown.
  bool Unsaved() const { return !savedKnown_ || rows != savedRows_; }

  // Sets or, with none, removes a tuner key's "Channel Range".
  void SetRange(const std::string& tuner, const std::optional<ModelValue>& range) {
    if (range) {
      keys_[tuner]["Channel Range"] = *range;
    } else {
      keys_[tuner].erase("Channel Range");
    }
  }

  // "Channel Range" as the seeding wrote it; none for a tuner key that a save created.
  std::optional<ModelValue> SeededRange(const std::string& tuner) const {
    const auto seeded = seededRanges_.find(tuner);
    if (seeded == seededRanges_.end()) {
      return std::nullopt;
    }
    return seeded->second;
  }

  // A value of a channel key that a read of the tuner key would come to, or none.
  std::optional<ModelFault> PickReadableValue(std::mt19937& random, const std::string& tuner) const {
    const std::optional<ModelValue> range = Value(tuner, "Channel Range");
    if (!range || range->type != DwordType || range->bytes.size() > 4) {
      return std::nullopt;
    }
    std::vector<ModelFault> values;
    for (int channel = 0; channel <= std::min(HighestOf(*range), MaxChannels - 1); ++channel) {
      const std::string key = ChannelKey(tuner, channel);
      for (const std::string& name : {std::string("Channel Name"), std::to_string(channel)}) {
        if (Value(key, name)) {
          values.push_back({key, name});
        }
      }
    }
    if (values.empty()) {
      return std::nullopt;
    }
    return values[static_cast<std::size_t>(Pick(random, static_cast<int>(values.size())))];
  }

  // A value a save of the rows to the tuner key writes.
  std::optional<ModelFault> PickWrittenValue(std::mt19937& random, const std::string& tuner) const {
    if (rows.empty()) {
      return std::nullopt;
    }
    const ModelRow& row = rows[static_cast<std::size_t>(Pick(random, static_cast<int>(rows.size())))];
    return ModelFault{ChannelKey(tuner, row.channel),
                      OneIn(random, 2) ? std::string("Channel Name") : std::to_string(row.channel)};
  }

  // The names and data strings of two rows change places; the channel numbers stay.
  void Exchange(int a, int b) {
    ModelRow& first = rows.at(static_cast<std::size_t>(a));
    ModelRow& second = rows.at(static_cast<std::size_t>(b));
    std::swap(first.name, second.name);
    std::swap(first.data, second.data);
  }

  // The name and data string of row `from` go to row `to`; those between shift one place
  // towards `from`; the channel numbers stay.
  void Carry(int from, int to) {
    std::vector<std::pair<std::string, std::string>> contents;
    for (const ModelRow& row : rows) {
      contents.emplace_back(row.name, row.data);
    }
    const auto moved = contents.at(static_cast<std::size_t>(from));
    contents.erase(contents.begin() + from);
    contents.insert(contents.begin() + to, moved);
    for (std::size_t row = 0; row < rows.size(); ++row) {
      rows[row].name = contents[row].first;
      rows[row].data = contents[row].second;
    }
  }

  // A data string of 22 bytes or more has a flags digit, its 22nd byte.
  bool HasFlagsDigit(int row) const {
    return rows.at(static_cast<std::size_t>(row)).data.size() >= 22;
  }

  // Preview and listed, from the flags digit: 8 and 1; no digit is neither.
  std::pair<bool, bool> Flags(int row) const {
    if (!HasFlagsDigit(row)) {
      return {false, false};
    }
    const char digit = rows.at(static_cast<std::size_t>(row)).data[21];
    const int value = digit >= '0' && digit <= '9' ? digit - '0' : 0;
    return {value >= 8, value % 2 == 1};
  }

  // OK in the properties dialog: the new name, and the flags digit "0", "1", "8" or "9" when
  // the data string has one.
  void Confirm(int row, const std::string& name, std::pair<bool, bool> flags) {
    ModelRow& confirmed = rows.at(static_cast<std::size_t>(row));
    confirmed.name = name;
    if (HasFlagsDigit(row)) {
      const char digits[2][2] = {{'0', '1'}, {'8', '9'}};
      confirmed.data[21] = digits[flags.first ? 1 : 0][flags.second ? 1 : 0];
    }
  }

  // Every tuner key, its "Channel Range", and every channel key up to one past the highest
  // range with both its values: as the model has them and as the registry does.
  testing::AssertionResult Matches(const RegistryLook& registry) const {
    const int highest = highestSeeded_ + 1;
    std::string differences;
    auto compare = [&](const std::string& keyPath, const std::string& name) {
      const std::optional<ModelValue> expected = Value(keyPath, name);
      const std::optional<ModelValue> actual = registry.Value(keyPath, name);
      if (expected != actual) {
        differences += "\n  " + keyPath + " \"" + name + "\": expected " + Described(expected) +
                       ", the registry has " + Described(actual);
      }
    };
    for (const std::string& tuner : tuners_) {
      for (int channel = -1; channel <= highest; ++channel) {
        const std::string key = channel < 0 ? tuner : ChannelKey(tuner, channel);
        if (HasKey(key) != registry.HasKey(key)) {
          differences += "\n  " + key + (HasKey(key) ? ": expected, missing" : ": not expected");
        }
        if (channel < 0) {
          compare(key, "Channel Range");
        } else {
          compare(key, "Channel Name");
          compare(key, std::to_string(channel));
        }
      }
    }
    if (differences.empty()) {
      return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "the registry is not as the model says:" << differences;
  }

  std::vector<ModelRow> rows;

 private:
  // The rows as they are now are what the registry holds, or with `known` false, some list
  // nobody knows.
  void TakeSaved(bool known) {
    savedRows_ = rows;
    savedKnown_ = known;
  }

  // The most channels the program's table takes.
  static constexpr int MaxChannels = 10000;

  static std::string ChannelKey(const std::string& tuner, int channel) {
    return tuner + "\\" + std::to_string(channel);
  }

  // A REG_DWORD "Channel Range" of up to four bytes, the lowest first, as a signed number.
  static int HighestOf(const ModelValue& range) {
    std::uint32_t highest = 0;
    for (std::size_t at = range.bytes.size(); at > 0; --at) {
      highest = highest * 256 + static_cast<unsigned char>(range.bytes[at - 1]);
    }
    return static_cast<std::int32_t>(highest);
  }

  void SeedTuner(std::mt19937& random, const std::string& tuner, int highest,
                 const std::set<int>& gaps) {
    std::string range;
    for (int shift = 0; shift < 32; shift += 8) {
      range += static_cast<char>((highest >> shift) & 0xFF);
    }
    keys_[tuner]["Channel Range"] = {DwordType, range};
    seededRanges_[tuner] = {DwordType, range};
    highestSeeded_ = std::max(highestSeeded_, highest);
    for (int channel = 0; channel <= highest; ++channel) {
      if (!gaps.contains(channel)) {
        std::map<std::string, ModelValue>& key = keys_[ChannelKey(tuner, channel)];
        SeedString(random, key, "Channel Name", RandomText(random, 12));
        SeedString(random, key, std::to_string(channel), RandomData(random));
      }
    }
  }

  static std::string Described(const std::optional<ModelValue>& value) {
    if (!value) {
      return "no value";
    }
    return "type " + std::to_string(value->type) + " \"" + Escaped(value->bytes) + "\"";
  }

  // Mostly REG_SZ, sometimes REG_EXPAND_SZ, sometimes left out.
  static void SeedString(std::mt19937& random, std::map<std::string, ModelValue>& key,
                         const std::string& name, const std::string& text) {
    if (OneIn(random, 12)) {
      return;
    }
    key[name] = {OneIn(random, 8) ? ExpandSzType : SzType, text + '\0'};
  }

  // The text of a string value up to its first NUL; no value is the empty text.
  std::string TextOf(const std::string& keyPath, const std::string& name) const {
    const std::optional<ModelValue> value = Value(keyPath, name);
    return value ? value->bytes.substr(0, value->bytes.find('\0')) : std::string();
  }

  std::vector<std::string> tuners_;
  std::map<std::string, std::map<std::string, ModelValue>> keys_;
  std::map<std::string, ModelValue> seededRanges_;
  int highestSeeded_ = 0;
  std::vector<ModelRow> savedRows_;
  bool savedKnown_ = true;
};

// Every list since the last read, for undo and redo: each step as the rows and the selection
// it left, and the selection before it.
class ModelHistory {
 public:
  void Clear(const std::vector<ModelRow>& read) {
    read_ = read;
    steps_.clear();
    done_ = 0;
  }

  void Push(int selectedBefore, const std::vector<ModelRow>& rows, int selectedAfter) {
    steps_.resize(done_);
    steps_.push_back({selectedBefore, rows, selectedAfter});
    done_ = steps_.size();
  }

  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < steps_.size(); }

  // The rows and the selection one step back, or forward.
  std::pair<std::vector<ModelRow>, int> Undo() {
    --done_;
    return {done_ == 0 ? read_ : steps_[done_ - 1].rows, steps_[done_].selectedBefore};
  }
  std::pair<std::vector<ModelRow>, int> Redo() {
    ++done_;
    return {steps_[done_ - 1].rows, steps_[done_ - 1].selectedAfter};
  }

  std::string InEffect() const {
    return std::to_string(done_) + " of " + std::to_string(steps_.size()) + " steps in effect";
  }

 private:
  struct Step {
    int selectedBefore;
    std::vector<ModelRow> rows;
    int selectedAfter;
  };

  std::vector<ModelRow> read_;
  std::vector<Step> steps_;
  std::size_t done_ = 0;  // steps_[0, done_) are in effect
};

}  // namespace test_support
