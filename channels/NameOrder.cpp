#include "channels/NameOrder.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace channels {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A run of digits keeps its digits without leading zeros, so that numbers of any length
// compare by their length first and then digit by digit; a run of text keeps its key.
struct Run {
  bool number = false;
  std::string bytes;
};

using NameKey = std::vector<Run>;

NameKey MakeKey(const std::string& name, SortKey textKey) {
  NameKey key;
  std::size_t at = 0;
  while (at < name.size()) {
    const bool number = IsDigit(name[at]);
    std::size_t end = at;
    while (end < name.size() && IsDigit(name[end]) == number) {
      ++end;
    }
    if (number) {
      const std::size_t significant = name.find_first_not_of('0', at);
      const std::size_t from = significant < end ? significant : end;
      key.push_back({true, name.substr(from, end - from)});
    } else {
      key.push_back({false, textKey(name.substr(at, end - at))});
    }
    at = end;
  }
  return key;
}

// Negative, zero or positive as run a sorts before, alike or after run b.
int CompareRuns(const Run& a, const Run& b) {
  if (a.number != b.number) {
    return a.number ? -1 : 1;
  }
  if (a.number && a.bytes.size() != b.bytes.size()) {
    return a.bytes.size() < b.bytes.size() ? -1 : 1;
  }
  return a.bytes.compare(b.bytes);
}

bool SortsBefore(const NameKey& a, const NameKey& b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t at = 0; at < common; ++at) {
    const int order = CompareRuns(a[at], b[at]);
    if (order != 0) {
      return order < 0;
    }
  }
  return a.size() < b.size();
}

}  // namespace

// Each name's key is made once: making the keys of its text is what a locale's order costs.
std::vector<int> NameOrder(const std::vector<std::string>& names, SortKey textKey) {
  std::vector<NameKey> keys;
  keys.reserve(names.size());
  for (const std::string& name : names) {
    keys.push_back(MakeKey(name, textKey));
  }
  std::vector<int> order(names.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) {
    return SortsBefore(keys[static_cast<std::size_t>(a)], keys[static_cast<std::size_t>(b)]);
  });
  return order;
}

}  // namespace channels
