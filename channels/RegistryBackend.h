#pragma once

#include <cstdint>
#include <string>

namespace channels {

// An open registry key as the backend hands it out; 0 is no key.
using RawKey = std::uintptr_t;

// Registry value types, with the numbers the registry itself uses.
enum class ValueType : std::uint32_t {
  None = 0,
  String = 1,          // REG_SZ
  ExpandString = 2,    // REG_EXPAND_SZ
  Binary = 3,          // REG_BINARY
  Dword = 4,           // REG_DWORD
  MultiString = 7,     // REG_MULTI_SZ
  Qword = 11,          // REG_QWORD
};

// What a query of a value came to, as RegQueryValueExA tells it.
enum class QueryResult {
  Done,      // ERROR_SUCCESS
  Missing,   // ERROR_FILE_NOT_FOUND: there is no such value
  MoreData,  // ERROR_MORE_DATA: the data do not fit the buffer; the size says what they need
  Failed,    // any other error: the value cannot be read
};

// The raw registry calls the accessor is built on, one per registry function it uses.
// Paths and names are 8-bit strings in the system code page and travel unchanged.
class RegistryBackend {
 public:
  virtual ~RegistryBackend() = default;

  // RegOpenKeyExA with full access; false when the key is missing or access is refused.
  virtual bool OpenKey(RawKey parent, const std::string& path, RawKey& key) = 0;

  // RegCreateKeyExA, non-volatile, full access, creating every missing key along the path.
  virtual bool CreateKey(RawKey parent, const std::string& path, RawKey& key) = 0;

  // RegQueryValueExA. With data null only the type and size are asked for. On entry size is
  // the buffer's size; when the query is done, or finds the buffer too small, it is the size
  // of the data, and type is the value's type.
  virtual QueryResult QueryValue(RawKey key, const std::string& name, ValueType& type,
                                 unsigned char* data, std::uint32_t& size) = 0;

  // RegSetValueExA.
  virtual bool SetValue(RawKey key, const std::string& name, ValueType type,
                        const unsigned char* data, std::uint32_t size) = 0;

  // RegCloseKey, without flushing.
  virtual void CloseKey(RawKey key) = 0;
};

}  // namespace channels
