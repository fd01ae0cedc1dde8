#include "channels/QuotedText.h"

namespace channels {
namespace {

const std::size_t LongestTextShown = 40;

}  // namespace

std::string QuotedText(const std::string& text) {
  std::string quoted = "\"";
  quoted.append(text, 0, LongestTextShown);
  if (text.size() > LongestTextShown) {
    quoted += "...";
  }
  return quoted + '"';
}

}  // namespace channels
