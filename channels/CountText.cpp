/*
 * Inserts a comma before each group of three digits counted from the right: 1234567 becomes
 * "1,234,567".
 */
#include "channels/CountText.h"

#include <string>

namespace channels {

std::string CountText(std::size_t count) {
  std::string digits = std::to_string(count);
  for (std::size_t at = digits.size(); at > 3; at -= 3) {
    digits.insert(at - 3, ",");
  }
  return digits;
}

}  // namespace channels
