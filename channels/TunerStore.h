#pragma once

#include "channels/ChannelTable.h"
#include "channels/ChannelWindow.h"
#include "channels/RegistryBackend.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

namespace channels {

// Where a command finds the registry: the raw calls and the key every path starts from
// (HKEY_LOCAL_MACHINE in the program).
struct RegistryRoot {
  RegistryBackend& backend;
  RawKey key;
};

// Both commands tell the user of each of the first three channel keys they cannot open as they
// meet it, and of all the others in one message once they are through, or before their failure.

// What a Read did. A failure (a value that cannot be read, a table that refuses its new size)
// ends it where it happens, and what was done before stays done.
struct ReadResult {
  // The table's rows are gone, replaced by those of the channel keys read so far.
  bool rowsReplaced = false;
  // It got through every channel key; a tuner key that cannot be opened or a failure prevents
  // it.
  bool complete = false;
  // What stopped it part way, for the failure report; null when nothing did.
  std::exception_ptr failure;
};

// What a Save did. A failure (a value that cannot be written) ends it where it happens.
struct SaveResult {
  // Every channel with a row was written; a key that cannot be opened or created, or a
  // failure, prevents it.
  bool everyChannel = false;
  std::exception_ptr failure;
};

// Reads "Channel Range" and every channel key under the path into the table, a row for each
// key read.
ReadResult ReadChannels(RegistryRoot registry, const std::string& path, ChannelTable& table,
                        ChannelWindow& window);

// The "Channel Range" of the list at the path as the registry holds it now; none when the
// tuner key cannot be opened. A range that cannot be read fails as it fails a Read.
std::optional<std::int32_t> ChannelRangeAt(RegistryRoot registry, const std::string& path);

// Writes the name and data string of every channel that has a row to its key under the path,
// creating keys that are missing.
SaveResult SaveChannels(RegistryRoot registry, const std::string& path, const ChannelTable& table,
                        ChannelWindow& window);

}  // namespace channels
