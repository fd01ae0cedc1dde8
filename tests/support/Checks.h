#pragma once

#include "channels/ChannelTable.h"
#include "channels/Failure.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

// The text of the Failure that body throws, or "no failure".
template <typename Body>
std::string FailureOf(Body&& body) {
  try {
    std::forward<Body>(body)();
  } catch (const channels::Failure& failure) {
    return failure.what();
  }
  return "no failure";
}

// The text of the failure a command handed back, or "no failure".
inline std::string FailureIn(const std::exception_ptr& failure) {
  return FailureOf([&failure] {
    if (failure) {
      std::rethrow_exception(failure);
    }
  });
}

// An entry's name and data string, as a pair that test failures print.
using Entry = std::pair<std::string, std::string>;

inline std::vector<Entry> Contents(const std::vector<channels::TChannelEntry>& channels) {
  std::vector<Entry> contents;
  for (const channels::TChannelEntry& entry : channels) {
    contents.emplace_back(entry.Name, entry.Data);
  }
  return contents;
}

inline std::vector<channels::TChannelEntry> Entries(const std::vector<Entry>& contents) {
  std::vector<channels::TChannelEntry> entries;
  for (const auto& [name, data] : contents) {
    entries.push_back({name, data});
  }
  return entries;
}

}  // namespace test_support
