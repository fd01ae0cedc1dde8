/*
 * Sizes the channel vector and reads and edits what it holds: the flags digit inside a data
 * string, whole entries, and channel numbers as text. Lengths and typed numbers share the limit
 * MaxChannelCount, so a number that parses is at most 9999.
 */
#include "channels/ChannelTable.h"

#include "channels/Failure.h"
#include "channels/ListText.h"

#include <algorithm>
#include <new>
#include <utility>

namespace channels {

void ResizeChannels(std::vector<TChannelEntry>& channels, std::int32_t highest) {
  // The length is highest + 1 in 32-bit arithmetic: 2147483647 wraps to a negative length.
  const std::int64_t length = static_cast<std::int64_t>(highest) + 1;
  // A highest of -1 gives length 0 and empties the table; 9999 gives 10000, the longest accepted.
  if (length < 0 || length > MaxChannelCount) {
    throw Failure("Range check error");
  }
  try {
    channels.resize(static_cast<std::size_t>(length));
  } catch (const std::bad_alloc&) {
    throw Failure("Out of memory");
  }
}

bool HasFlags(const std::string& data) {
  return data.size() > FlagsOffset;
}

ChannelFlags ReadFlags(const std::string& data) {
  if (!HasFlags(data)) {
    return {};
  }
  const char digit = data[FlagsOffset];
  // "9" is 8 + 1, both flags. "3" reads as listed alone, so writing those flags back gives "1".
  const int value = digit >= '0' && digit <= '9' ? digit - '0' : 0;
  return {(value & PreviewFlag) != 0, (value & ListedFlag) != 0};
}

char FlagsDigit(ChannelFlags flags) {
  const int value = (flags.preview ? PreviewFlag : 0) + (flags.listed ? ListedFlag : 0);
  return static_cast<char>('0' + value);
}

void WriteFlags(std::string& data, ChannelFlags flags) {
  if (HasFlags(data)) {
    data[FlagsOffset] = FlagsDigit(flags);
  }
}

void SwapChannels(std::vector<TChannelEntry>& channels, std::size_t a, std::size_t b) {
  std::swap(channels.at(a), channels.at(b));
}

std::string ChannelNumberText(std::int32_t channel) {
  return std::to_string(channel);
}

// Blanks are those of a pasted list, so that a number copied out of a cell reads alike in
// both.
std::optional<std::int32_t> ParseChannelNumber(const std::string& typed) {
  const auto first = std::find_if_not(typed.begin(), typed.end(), IsBlank);
  const auto end = std::find_if_not(typed.rbegin(), typed.rend(), IsBlank).base();
  // With blanks alone, first is the end and end the beginning; empty text makes them equal.
  if (first >= end) {
    return std::nullopt;
  }
  std::int32_t number = 0;
  for (auto at = first; at != end; ++at) {
    const char digit = *at;
    if (digit < '0' || digit > '9') {
      return std::nullopt;
    }
    number = number * 10 + (digit - '0');
    // Checking after each digit keeps the next product below 100000, so number cannot overflow.
    if (number >= MaxChannelCount) {
      return std::nullopt;
    }
  }
  return number;
}

}  // namespace channels
