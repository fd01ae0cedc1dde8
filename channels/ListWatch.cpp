#include "channels/ListWatch.h"

namespace channels {
namespace {

// The path from the root: one leading backslash means the root, as the accessor takes it.
std::string FromRoot(const std::string& path) {
  return !path.empty() && path.front() == '\\' ? path.substr(1) : path;
}

char FoldedAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// One text for all the ways of writing a key's path that the registry takes for that key: it
// splits a path on backslashes, skipping empty parts, and compares names without regard to
// the case of letters.
std::string Compared(const std::string& path) {
  std::string compared;
  for (const char c : FromRoot(path)) {
    if (c == '\\' && (compared.empty() || compared.back() == '\\')) {
      continue;
    }
    compared.push_back(FoldedAscii(c));
  }
  if (!compared.empty() && compared.back() == '\\') {
    compared.pop_back();
  }
  return compared;
}

}  // namespace

ListWatch::ListWatch(KeyWatch& watch, RawKey root) : watch_(watch), root_(root) {}

bool ListWatch::Arm(const std::string& path) {
  const bool watching = watch_.Start(root_, FromRoot(path));
  armed_ = watching ? std::optional(Compared(path)) : std::nullopt;
  return watching;
}

bool ListWatch::ChangedSince(const std::string& path) {
  return armed_ && *armed_ == Compared(path) && watch_.Changed();
}

void ListWatch::Disarm() {
  watch_.Stop();
  armed_.reset();
}

}  // namespace channels
