/*
 * Builds registry values byte by byte for tests and prints them in hex, so that a failed
 * comparison can show the exact type and data.
 */
#include "tests/support/RegistryValue.h"

#include <ostream>

namespace test_support {

void PrintTo(const StoredValue& value, std::ostream* out) {
  static constexpr char digits[] = "0123456789abcdef";
  *out << "type " << static_cast<std::uint32_t>(value.type) << " bytes [";
  for (const unsigned char byte : value.bytes) {
    *out << ' ' << digits[byte >> 4] << digits[byte & 0xF];
  }
  *out << " ]";
}

Bytes BytesOf(std::string_view raw) {
  return Bytes(raw.begin(), raw.end());
}

StoredValue Typed(channels::ValueType type, std::string_view raw) {
  return {type, BytesOf(raw)};
}

StoredValue Sz(std::string_view text) {
  Bytes bytes = BytesOf(text);
  // Empty text still gives one byte, the NUL.
  bytes.push_back(0);
  return {channels::ValueType::String, bytes};
}

StoredValue Dword(std::uint32_t value) {
  Bytes bytes;
  // Least significant byte first: 0x01020304 is stored as 04 03 02 01.
  for (int shift = 0; shift < 32; shift += 8) {
    bytes.push_back(static_cast<unsigned char>(value >> shift));
  }
  return {channels::ValueType::Dword, bytes};
}

}  // namespace test_support
