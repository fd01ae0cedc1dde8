#pragma once

#include "channels/ChannelTable.h"
#include "channels/FoldCase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace channels {

// A channel of the list shown, as it is matched to a list read again: the name it had when the
// list was last read, its name now and its data string now.
struct ShownChannel {
  std::string readName;
  std::string name;
  std::string data;
};

// The list read again in the order of the list shown, with its names and flags.
struct ShownOrder {
  // Row i takes the channel read in row order[i]: first those that a channel shown matched, in
  // the order shown, then those that none matched, in the order read.
  std::vector<int> order;
  // What row i then shows: the name of the channel shown and the data string read, with the
  // flags of the channel shown, or the channel read as it is.
  std::vector<TChannelEntry> entries;
  // The row each channel shown went to, or -1 for one that the list read no longer has.
  std::vector<int> rowOfShown;
  // The rows that a channel shown matched, from the first.
  int matched = 0;
  // The channels read that none shown matched, and the channels shown that none read matched:
  // how many, and the names of the first few, in order.
  int newCount = 0;
  std::vector<std::string> firstNew;
  int goneCount = 0;
  std::vector<std::string> firstGone;
};

// How many new and gone channels the result names.
inline constexpr int UnmatchedShown = 3;

// Matches each channel shown to one channel read, each channel read taken once, in the order of
// the list shown, by these rules in turn, each over every channel not matched yet: (1) the
// same name as it had when read and the same data string but for the flags digit, a channel
// the other program left as it was; (2) that name alone; (3) that name but for case and
// blanks (see LooseName); (4) the same data string but for the flags digit, for a channel
// renamed since. Data strings too short for a flags digit are compared whole, and an empty
// one matches none.
ShownOrder MatchToShown(const std::vector<ShownChannel>& shown,
                        const std::vector<TChannelEntry>& read, FoldCase fold);

// What the user is told of the channels that did not match once the list shows the result:
// how many are new and from which channel number they follow, and how many of the list shown
// are gone, the first few of each named; empty when every channel matched.
std::string UnmatchedText(const ShownOrder& matched, std::int32_t firstNewChannel);

}  // namespace channels
