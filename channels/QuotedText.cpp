/*
 * Builds the quoted parts of messages: QuotedTexts joins the results of QuotedText and tells how
 * many further texts were left out.
 */
#include "channels/QuotedText.h"

#include "channels/CountText.h"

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

std::string QuotedTexts(const std::vector<std::string>& firstFew, std::size_t count) {
  std::string text;
  for (std::size_t at = 0; at < firstFew.size(); ++at) {
    text += (at == 0 ? "" : ", ") + QuotedText(firstFew[at]);
  }
  // The test also keeps the unsigned difference from wrapping; five texts with three given leave 2
  // more.
  if (count > firstFew.size()) {
    text += " and " + CountText(count - firstFew.size()) + " more";
  }
  return text;
}

}  // namespace channels
