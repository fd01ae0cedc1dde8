#pragma once

#include "channels/RegistryBackend.h"

#include <cstdint>
#include <iosfwd>
#include <string_view>
#include <vector>

namespace test_support {

using Bytes = std::vector<unsigned char>;

// A registry value as the registry keeps it: its type and its data, byte for byte.
struct StoredValue {
  channels::ValueType type = channels::ValueType::None;
  Bytes bytes;

  friend bool operator==(const StoredValue&, const StoredValue&) = default;
};

void PrintTo(const StoredValue& value, std::ostream* out);

// The bytes of raw as they stand, embedded NULs included.
Bytes BytesOf(std::string_view raw);

StoredValue Typed(channels::ValueType type, std::string_view raw);

// A REG_SZ holding text and its terminating NUL, as the registry functions store a string.
StoredValue Sz(std::string_view text);

// A REG_DWORD in the registry's little-endian byte order.
StoredValue Dword(std::uint32_t value);

}  // namespace test_support
