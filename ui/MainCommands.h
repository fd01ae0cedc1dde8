#pragma once

#include "channels/Commands.h"

#include <windows.h>

#include <cstdint>

#include <vector>

// The keys of the command table (channels/Commands.h) as the system takes them.

// The keys that run commands while the focus is in the place, for an accelerator table.
std::vector<ACCEL> CommandKeysIn(channels::KeyPlace place);

// The modifiers held now, as the command table names them.
std::uint8_t ModifiersHeld();
