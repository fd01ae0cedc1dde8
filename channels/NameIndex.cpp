#include "channels/NameIndex.h"

#include <algorithm>
#include <utility>

namespace channels {

NameIndex::NameIndex(std::vector<std::string> keys) : keys_(std::move(keys)) {
  for (std::size_t row = 0; row < keys_.size(); ++row) {
    sorted_.push_back(static_cast<int>(row));
  }
  std::sort(sorted_.begin(), sorted_.end(), [this](int a, int b) {
    const int order = KeyOf(a).compare(KeyOf(b));
    return order != 0 ? order < 0 : a < b;
  });
  next_.resize(sorted_.size());
  for (std::size_t at = 0; at < next_.size(); ++at) {
    next_[at] = at;
  }
}

// The place kept for the key moves past every taken row it passes, found or not: asks for a
// key whose rows were all taken before cost nothing more each.
int NameIndex::Take(const std::string& key, std::vector<bool>& taken) {
  const auto first = std::lower_bound(
      sorted_.begin(), sorted_.end(), key,
      [this](int row, const std::string& sought) { return KeyOf(row) < sought; });
  if (first == sorted_.end() || KeyOf(*first) != key) {
    return -1;
  }
  std::size_t& next = next_[static_cast<std::size_t>(first - sorted_.begin())];
  while (next < sorted_.size() && KeyOf(sorted_[next]) == key &&
         taken[static_cast<std::size_t>(sorted_[next])]) {
    ++next;
  }
  if (next == sorted_.size() || KeyOf(sorted_[next]) != key) {
    return -1;
  }
  const int row = sorted_[next++];
  taken[static_cast<std::size_t>(row)] = true;
  return row;
}

}  // namespace channels
