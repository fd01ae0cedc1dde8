#include "channels/ShownOrder.h"

#include "channels/CountText.h"
#include "channels/ListText.h"
#include "channels/NameIndex.h"
#include "channels/QuotedText.h"

#include <cstddef>
#include <utility>

namespace channels {
namespace {

// The rules, in the order they are tried.
enum class Rule { NameAndData, Name, LooseName, Data };
constexpr Rule RulesInTurn[] = {Rule::NameAndData, Rule::Name, Rule::LooseName, Rule::Data};

// What the other program leaves of a channel it did not tune again: the data string but for
// the flags digit. Data strings hold no NUL: a read stops at the first.
std::string WithoutFlags(const std::string& data) {
  std::string key = data;
  if (HasFlags(key)) {
    key[FlagsOffset] = '\0';
  }
  return key;
}

// What the rule compares of a channel: a key that begins with "+", or none (empty) when the
// rule compares nothing of it, which no channel then matches.
std::string KeyOf(Rule rule, const std::string& name, const std::string& data, FoldCase fold) {
  switch (rule) {
    case Rule::NameAndData:
      return data.empty() ? std::string() : '+' + name + '\0' + WithoutFlags(data);
    case Rule::Name:
      return '+' + name;
    case Rule::LooseName:
      return '+' + fold(LooseName(name));
    case Rule::Data:
      return data.empty() ? std::string() : '+' + WithoutFlags(data);
  }
  return {};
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
  for (const Rule rule : RulesInTurn) {
    std::vector<std::string> keys;
    keys.reserve(read.size());
    for (const TChannelEntry& entry : read) {
      keys.push_back(KeyOf(rule, entry.Name, entry.Data, fold));
    }
    NameIndex index(std::move(keys));
    for (std::size_t at = 0; at < shown.size(); ++at) {
      if (readOfShown[at] >= 0) {
        continue;
      }
      const std::string sought = KeyOf(rule, shown[at].readName, shown[at].data, fold);
      if (!sought.empty()) {
        readOfShown[at] = index.Take(sought, taken);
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
