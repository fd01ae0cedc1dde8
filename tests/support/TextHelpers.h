#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace test_support {

// The locale's case folding is the window's to give; ASCII letters stand for it in the core
// tests, and every other byte stays as it is.
inline std::string AsciiLowerCase(const std::string& text) {
  std::string folded = text;
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return folded;
}

// The parts of a text between its separators: one more than there are separators.
inline std::vector<std::string> Split(const std::string& joined, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at = joined.find(separator); at != std::string::npos;
       at = joined.find(separator, start)) {
    parts.push_back(joined.substr(start, at - start));
    start = at + 1;
  }
  parts.push_back(joined.substr(start));
  return parts;
}

}  // namespace test_support
