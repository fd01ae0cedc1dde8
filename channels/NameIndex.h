#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace channels {

// Rows sorted by a key of theirs, each key's rows in row order, with the place of the first
// one that may still be untaken among the rows of each key: a row is passed over at most
// once, however many ask for the same key, so that taking a row for each of n asks costs
// n log n whatever the keys are.
class NameIndex {
 public:
  // The key of each row, in row order.
  explicit NameIndex(std::vector<std::string> keys);

  // The first row with the key that `taken` does not hold, taken now; -1 for none.
  int Take(const std::string& key, std::vector<bool>& taken);

 private:
  const std::string& KeyOf(int row) const { return keys_[static_cast<std::size_t>(row)]; }

  std::vector<std::string> keys_;
  std::vector<int> sorted_;
  std::vector<std::size_t> next_;
};

}  // namespace channels
