#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace channels {

// One channel: its display name and its data string, both 8-bit strings in the system code page.
struct TChannelEntry {
  std::string Name;
  std::string Data;

  friend bool operator==(const TChannelEntry&, const TChannelEntry&) = default;
};

struct ChannelFlags {
  bool preview = false;
  bool listed = false;

  friend bool operator==(const ChannelFlags&, const ChannelFlags&) = default;
};

enum class Flag { Preview, Listed };

// What a command asks of one flag of many channels: to set it, to clear it, or to keep each
// channel's as it is.
enum class FlagChoice { Keep, Set, Clear };

struct FlagsChoice {
  FlagChoice preview = FlagChoice::Keep;
  FlagChoice listed = FlagChoice::Keep;
};

inline constexpr int PreviewFlag = 8;
inline constexpr int ListedFlag = 1;

// The largest table the editor accepts: "Channel Range" 9999.
inline constexpr std::int32_t MaxChannelCount = 10000;

// Byte of the data string that holds the flags digit.
inline constexpr std::size_t FlagsOffset = 21;

// The editor's copy of the tuner's channel list.
//
// ChannelRange is the highest channel number as last read; after a refused resize it lies
// beyond the table's end, so nothing may index Channels by it without checking the length.
// RowChannels holds the channel number behind each list row, in row order: a missing channel
// key leaves a gap in the numbers, and rows, moves, edits and saves all go through it.
// ReadNames holds, by channel number beside Channels, the name each entry had when the list
// was read, which moves with the entry and which no rename changes; empty until a read.
struct ChannelTable {
  std::int32_t ChannelRange = 0;
  std::vector<TChannelEntry> Channels;
  std::vector<std::int32_t> RowChannels;
  std::vector<std::string> ReadNames;
};

// Sizes Channels to highest + 1 entries, keeping those that remain and adding empty ones.
// Throws Failure "Range check error" for a length below 0 or above MaxChannelCount and
// "Out of memory" when the memory runs out; a refused resize leaves the table as it was.
void ResizeChannels(std::vector<TChannelEntry>& channels, std::int32_t highest);

// Whether the data string is long enough to hold the flags digit.
bool HasFlags(const std::string& data);

// The flags digit of a data string; a string too short to hold it has both flags off.
ChannelFlags ReadFlags(const std::string& data);

// The flags digit that holds the flags: "0", "1", "8" or "9".
char FlagsDigit(ChannelFlags flags);

// Writes "0", "1", "8" or "9" over the flags digit and leaves every other byte alone; a string
// too short to hold the digit stays unchanged.
void WriteFlags(std::string& data, ChannelFlags flags);

// Exchanges the names and data strings of two entries; the channel numbers stay in place.
void SwapChannels(std::vector<TChannelEntry>& channels, std::size_t a, std::size_t b);

// The decimal text of a channel number, as channel keys, data values and row captions use it.
std::string ChannelNumberText(std::int32_t channel);

// The channel number a user typed: decimal digits, blanks around them allowed (those of a
// pasted list, see ListText.h); none for any other text and for a number beyond the largest
// table.
std::optional<std::int32_t> ParseChannelNumber(const std::string& typed);

}  // namespace channels
