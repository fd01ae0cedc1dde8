#pragma once

#include "channels/ChannelTable.h"
#include "channels/ChannelWindow.h"
#include "channels/RegistryBackend.h"

namespace channels {

// Where a command finds the registry: the raw calls and the key every path starts from
// (HKEY_LOCAL_MACHINE in the program).
struct RegistryRoot {
  RegistryBackend& backend;
  RawKey key;
};

// Both commands tell the user of each of the first three channel keys they cannot open as they
// meet it, and of all the others in one message once they are through, or before their failure.

// Reads "Channel Range" and every channel key under the window's path into the table, and
// rebuilds the window's rows; whether it got that far, which a tuner key that cannot be opened
// prevents. Throws Failure when a value cannot be read or the table refuses its new size; what
// was done before stays done.
bool ReadChannels(RegistryRoot registry, ChannelTable& table, ChannelWindow& window);

// Writes the name and data string of every channel that has a row to its key under the
// window's path, creating keys that are missing; whether every one of them was written, which
// a key that cannot be opened or created prevents. Throws Failure when a value cannot be
// written.
bool SaveChannels(RegistryRoot registry, const ChannelTable& table, ChannelWindow& window);

}  // namespace channels
