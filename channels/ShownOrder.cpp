#include "channels/ShownOrder.h"

#include "channels/CountText.h"
#include "channels/ListText.h"
#include "channels/NameIndex.h"
#include "channels/QuotedText.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace channels {
namespace {

// The rules, in the order they are tried.
enum class Rule { NameAndData, Name, LooseName, Data };
constexpr Rule RulesInTurn[] = {Rule::NameAndData, Rule::Name, Rule::LooseName, Rule::Data};

// What the rule compares of a channel: a key that begins with "+", or none (empty) when the
// rule compares nothing of it, which no channel then matches. Of the data string it compares
// what the other program leaves of a channel it did not tune again: all but the flags digit.
// Names and data strings hold no NUL: a read stops at the first.
std::string KeyOf(Rule rule, const std::string& name, const std::string& data, FoldCase fold) {
  const bool comparesName = rule != Rule::Data;
  const bool comparesData = rule == Rule::NameAndData || rule == Rule::Data;
  if (comparesData && data.empty()) {
    return {};
  }
  std::string key = "+";
  if (rule == Rule::LooseName) {
    key += fold(LooseName(name));
  } else if (comparesName) {
    key += name;
  }
  if (comparesData) {
    if (comparesName) {
      key += '\0';
    }
    key += data;
    if (HasFlags(data)) {
      key[key.size() - data.size() + FlagsOffset] = '\0';
    }
  }
  return key;
}

// The read channel's data string with the flags of the channel shown, written as confirming the
// properties writes them.
TChannelEntry Matched(const ShownChannel& shown, const TChannelEntry& read) {
  TChannelEntry entry{shown.name, read.Data};
  if (HasFlags(shown.data)) {
    WriteFlags(entry.Data, ReadFlags(shown.data));
  }
  return entry;
}

void Note(int& count, std::vector<std::string>& first, const std::string& name) {
  if (count++ < UnmatchedShown) {
    first.push_back(name);
  }
}

}  // namespace

ShownOrder MatchToShown(const std::vector<ShownChannel>& shown,
                        const std::vector<TChannelEntry>& read, FoldCase fold) {
  std::vector<int> readOfShown(shown.size(), -1);
  std::vector<bool> taken(read.size(), false);
  // Once either side is all matched, no rule can match more.
  std::size_t unmatched = std::min(shown.size(), read.size());
  for (const Rule rule : RulesInTurn) {
    if (unmatched == 0) {
      break;
    }
    std::vector<std::string> keys;
    keys.reserve(read.size());
    for (std::size_t row = 0; row < read.size(); ++row) {
      keys.push_back(taken[row] ? std::string()
                                : KeyOf(rule, read[row].Name, read[row].Data, fold));
    }
    NameIndex index(std::move(keys));
    for (std::size_t at = 0; at < shown.size() && unmatched > 0; ++at) {
      if (readOfShown[at] >= 0) {
        continue;
      }
      const std::string sought = KeyOf(rule, shown[at].readName, shown[at].data, fold);
      if (!sought.empty()) {
        readOfShown[at] = index.Take(sought, taken);
        unmatched -= readOfShown[at] >= 0 ? 1u : 0u;
      }
    }
  }
  ShownOrder result;
  result.rowOfShown.assign(shown.size(), -1);
  for (std::size_t at = 0; at < shown.size(); ++at) {
    const int row = readOfShown[at];
    if (row < 0) {
      Note(result.goneCount, result.firstGone, shown[at].name);
      continue;
    }
    result.rowOfShown[at] = static_cast<int>(result.order.size());
    result.order.push_back(row);
    result.entries.push_back(Matched(shown[at], read[static_cast<std::size_t>(row)]));
  }
  result.matched = static_cast<int>(result.order.size());
  for (std::size_t row = 0; row < read.size(); ++row) {
    if (!taken[row]) {
      Note(result.newCount, result.firstNew, read[row].Name);
      result.order.push_back(static_cast<int>(row));
      result.entries.push_back(read[row]);
    }
  }
  return result;
}

std::string UnmatchedText(const ShownOrder& matched, std::int32_t firstNewChannel) {
  std::string text;
  if (matched.newCount > 0) {
    const auto count = static_cast<std::size_t>(matched.newCount);
    text = CountText(count) + (count == 1 ? " channel is new: " : " channels are new: ") +
           QuotedTexts(matched.firstNew, count) +
           (count == 1 ? "; it follows yours as channel " : "; they follow yours from channel ") +
           ChannelNumberText(firstNewChannel) + ".";
  }
  if (matched.goneCount > 0) {
    const auto count = static_cast<std::size_t>(matched.goneCount);
    text += (text.empty() ? "" : "\n") + CountText(count) +
            (count == 1 ? " channel is" : " channels are") +
            " no longer in the registry's list: " + QuotedTexts(matched.firstGone, count) + ".";
  }
  return text;
}

}  // namespace channels
