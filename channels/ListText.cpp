#include "channels/ListText.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace channels {
namespace {

// A tab, CR or LF would end a column or a line of the list.
bool EndsColumnOrLine(char c) {
  return c == '\t' || c == '\r' || c == '\n';
}

bool IsBlank(char c) {
  return c == ' ' || EndsColumnOrLine(c);
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string OneLineName(const std::string& name) {
  std::string line = name;
  std::replace_if(line.begin(), line.end(), EndsColumnOrLine, ' ');
  return line;
}

// The name in a line of the list, after its number and the separator that follows it.
std::string LineName(const std::string& line) {
  std::size_t at = std::min(line.find_first_not_of(' '), line.size());
  const std::size_t digits = at;
  while (at < line.size() && IsDigit(line[at])) {
    ++at;
  }
  at = std::min(line.find_first_not_of(' ', at), line.size());
  if (at == digits || at == line.size() || (line[at] != '\t' && line[at] != ';')) {
    return line;
  }
  const std::size_t name = at + 1;
  const std::size_t end = std::min(line.find(line[at], name), line.size());
  return line.substr(name, end - name);
}

}  // namespace

std::string ListText(const ChannelTable& table) {
  std::string text;
  for (const std::int32_t channel : table.RowChannels) {
    text += ChannelNumberText(channel);
    text += '\t';
    text += OneLineName(table.Channels.at(static_cast<std::size_t>(channel)).Name);
    text += "\r\n";
  }
  return text;
}

std::vector<std::string> PastedNames(const std::string& text) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    const std::string line = text.substr(start, end - start);
    if (!std::all_of(line.begin(), line.end(), IsBlank)) {
      names.push_back(LineName(line));
    }
    const bool crLf = end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n';
    start = end + (crLf ? 2 : 1);
  }
  return names;
}

std::string LooseName(const std::string& name) {
  const auto first = std::find_if_not(name.begin(), name.end(), IsBlank);
  const auto last = std::find_if_not(name.rbegin(), name.rend(), IsBlank).base();
  return first < last ? OneLineName(std::string(first, last)) : std::string();
}

}  // namespace channels
