#include "channels/NameOrder.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace channels {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Each run of a name becomes a part of one key whose bytes compare as the runs do, run by run:
// a kind (a number before text), what the run holds, and a NUL that ends it, lower than any
// byte of what it holds, so that a run that is the start of another sorts before it.
const char NumberRun = '\x01';
const char TextRun = '\x02';

// A number compares by its count of digits without leading zeros, then digit by digit: the
// count goes first, in ten decimal digits, which no name's run can outgrow.
void AppendNumber(std::string& key, const std::string& name, std::size_t at, std::size_t end) {
  while (at < end && name[at] == '0') {
    ++at;
  }
  const std::string count = std::to_string(end - at);
  key += NumberRun;
  key.append(10 - count.size(), '0');
  key += count;
  key.append(name, at, end - at);
  key += '\0';
}

// The text's key with its NULs and the byte that stands for them written as two bytes each,
// in their order, so that no NUL is left to end the run early.
void AppendText(std::string& key, const std::string& textKey) {
  key += TextRun;
  for (const char byte : textKey) {
    if (byte == '\0' || byte == '\x01') {
      key += '\x01';
      key += byte == '\0' ? '\x01' : '\x02';
    } else {
      key += byte;
    }
  }
  key += '\0';
}

std::string NameKey(const std::string& name, SortKey textKey) {
  std::string key;
  std::size_t at = 0;
  while (at < name.size()) {
    const bool number = IsDigit(name[at]);
    std::size_t end = at;
    while (end < name.size() && IsDigit(name[end]) == number) {
      ++end;
    }
    if (number) {
      AppendNumber(key, name, at, end);
    } else {
      AppendText(key, textKey(name.substr(at, end - at)));
    }
    at = end;
  }
  return key;
}

}  // namespace

// Each name's key is made once: making the keys of its text is what a locale's order costs.
std::vector<int> NameOrder(const std::vector<std::string>& names, SortKey textKey) {
  std::vector<std::string> keys;
  keys.reserve(names.size());
  for (const std::string& name : names) {
    keys.push_back(NameKey(name, textKey));
  }
  std::vector<int> order(names.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) {
    return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)];
  });
  return order;
}

}  // namespace channels
