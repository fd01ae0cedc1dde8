#pragma once

#include "channels/FoldCase.h"

#include <string>
#include <vector>

namespace channels {

// The order a pasted list asks for.
struct PastedOrder {
  // Row i of the list takes the channel of row order[i]: the channels the lines named, in the
  // order of the lines, then every other channel in the order it had. It leaves every row
  // where it is when no line named a channel.
  std::vector<int> order;
  int namedLines = 0;
  int unnamedLines = 0;
  // The names of the first few lines that named no channel, in line order.
  std::vector<std::string> firstUnnamed;

  bool NamedAny() const { return namedLines > 0; }
};

// How many of the lines that named no channel the result tells by name.
inline constexpr int UnnamedShown = 3;

// Works out the order a list pasted as text asks for (see PastedNames), from the names of the
// list's rows in row order. Each line takes the first channel in the list, not taken by an
// earlier line, whose name is the line's, byte for byte; then each line that took none takes
// the first channel left whose name is the line's but for case and blanks (see LooseName). So
// no line takes loosely a channel that a later line names exactly, and the copied list's lines
// take their own channels back in any order.
PastedOrder OrderFromPaste(const std::string& text, const std::vector<std::string>& rowNames,
                           FoldCase fold);

// What the user is told of the lines that named no channel, once the order is applied: how
// many there were and the first few of them, each cut short where it is long; empty when
// every line named one.
std::string UnnamedLinesText(const PastedOrder& pasted);

}  // namespace channels
