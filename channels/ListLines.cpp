/*
 * Turns names into one-line text and pasted text into names by plain byte scans. PastedNames cuts
 * the text into lines, skips the blank ones and hands each other line to LineName, which takes off
 * a leading number and whatever follows a second separator.
 */
#include "channels/ListLines.h"

#include <algorithm>
#include <cstddef>

namespace channels {
namespace {

const char Blanks[] = " \t";

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The name in a line of the list, after its number and the separator that follows it.
std::string LineName(const std::string& line) {
  std::size_t at = std::min(line.find_first_not_of(' '), line.size());
  const std::size_t digits = at;
  while (at < line.size() && IsDigit(line[at])) {
    ++at;
  }
  at = std::min(line.find_first_not_of(' ', at), line.size());
  // Without digits, or without a tab or semicolon after them, the whole line is the name: "7 News"
  // stays whole, while "7;News;x" gives "News".
  if (at == digits || at == line.size() || (line[at] != '\t' && line[at] != ';')) {
    return line;
  }
  const std::size_t name = at + 1;
  const std::size_t end = std::min(line.find(line[at], name), line.size());
  return line.substr(name, end - name);
}

}  // namespace

std::string OneLineName(const std::string& name) {
  std::string line = name;
  std::replace_if(
      line.begin(), line.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; },
      ' ');
  return line;
}

std::vector<std::string> PastedNames(const std::string& text) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    const std::string line = text.substr(start, end - start);
    if (line.find_first_not_of(Blanks) != std::string::npos) {
      names.push_back(LineName(line));
    }
    // CR LF counts as one line end, so it yields no empty line between.
    const bool crLf = end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n';
    start = end + (crLf ? 2 : 1);
  }
  return names;
}

}  // namespace channels
