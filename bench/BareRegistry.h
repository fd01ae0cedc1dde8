#pragma once

// The registry calls a Read and a Save cannot do without, with nothing around them: the
// floors the program's figures are measured against.

#include <string>
#include <vector>

namespace bench {

struct BareChannel {
  std::string name;
  std::string data;
};

// Opens the tuner key for "Channel Range" and closes it; then, for each channel, opens its
// key, reads each of its two values with one query into a buffer that fits (a second only
// for a value that is larger) and closes it.
std::vector<BareChannel> BareRead(const std::string& tunerPath);

// For each channel: creates or opens its key, sets its two values, closes it.
void BareSave(const std::string& tunerPath, const std::vector<BareChannel>& channels);

}  // namespace bench
