#pragma once

#include "channels/ChannelTable.h"

#include <algorithm>
#include <string>
#include <vector>

namespace test_support {

// Channels 0 to count - 1 named "N0", "N1"..., each with a data string of its own whose flags
// digit is "9", and rows for all but the channels in `missing`.
inline channels::ChannelTable NumberedTable(int count, const std::vector<int>& missing = {}) {
  channels::ChannelTable table;
  table.ChannelRange = count - 1;
  for (int channel = 0; channel < count; ++channel) {
    std::string data = "data of " + std::to_string(channel);
    data.resize(channels::FlagsOffset, '.');
    table.Channels.push_back({"N" + std::to_string(channel), data + "9xy"});
    if (std::find(missing.begin(), missing.end(), channel) == missing.end()) {
      table.RowChannels.push_back(channel);
    }
  }
  return table;
}

}  // namespace test_support
