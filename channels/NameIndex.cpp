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

int NameIndex::Take(const std::string& key, std::vector<bool>& taken) {
  const auto first = std::lower_bound(
      sorted_.begin(), sorted_.end(), key,
      [this](int row, const std::string& sought) { return KeyOf(row) < sought; });
  const auto group = static_cast<std::size_t>(first - sorted_.begin());
  std::size_t at = group < next_.size() ? next_[group] : group;
  while (at < sorted_.size() && KeyOf(sorted_[at]) == key &&
         taken[static_cast<std::size_t>(sorted_[at])]) {
    ++at;
  }
  if (at == sorted_.size() || KeyOf(sorted_[at]) != key) {
    return -1;
  }
  next_[group] = at + 1;
  taken[static_cast<std::size_t>(sorted_[at])] = true;
  return sorted_[at];
}

}  // namespace channels
