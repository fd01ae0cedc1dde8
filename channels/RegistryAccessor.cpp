/*
 * Reads and writes the values of one current key through the backend. OpenKey chooses that key and
 * reports failure by its result, while the value methods throw Failure. String reads share
 * buffer_, which grows for a large value and keeps its size for later reads.
 */
#include "channels/RegistryAccessor.h"

#include "channels/Failure.h"

#include <algorithm>
#include <cstddef>

namespace channels {
namespace {

Failure GetDataFailure(const std::string& name) {
  return Failure("Failed to get data for '" + name + "'");
}

Failure DataTypeFailure(const std::string& name) {
  return Failure("Invalid data type for '" + name + "'");
}

Failure SetDataFailure(const std::string& name) {
  return Failure("Failed to set data for '" + name + "'");
}

bool IsString(ValueType type) {
  return type == ValueType::String || type == ValueType::ExpandString;
}

const std::size_t FirstBufferSize = 256;

}  // namespace

RegistryAccessor::RegistryAccessor(RegistryBackend& backend, RawKey root)
    : backend_(backend), root_(root), buffer_(FirstBufferSize) {}

RegistryAccessor::~RegistryAccessor() {
  CloseKey();
}

bool RegistryAccessor::OpenKey(const std::string& path, bool canCreate) {
  const bool absolute = !path.empty() && path.front() == '\\';
  const std::string relative = absolute ? path.substr(1) : path;
  // A path without a leading backslash starts at the current key, or at the root when none is
  // open.
  const RawKey parent = absolute || current_ == 0 ? root_ : current_;
  RawKey opened = 0;
  const bool ok = canCreate && !relative.empty() ? backend_.CreateKey(parent, relative, opened)
                                                 : backend_.OpenKey(parent, relative, opened);
  if (!ok) {
    return false;
  }
  // The old key closes only after the new one has opened: it may be the parent of that open, and a
  // failed open leaves it current.
  CloseKey();
  current_ = opened;
  return true;
}

std::int32_t RegistryAccessor::ReadInteger(const std::string& name) {
  unsigned char bytes[4] = {0, 0, 0, 0};
  std::uint32_t size = sizeof bytes;
  ValueType type = ValueType::None;
  if (backend_.QueryValue(current_, name, type, bytes, size) != QueryResult::Done) {
    throw GetDataFailure(name);
  }
  if (type != ValueType::Dword) {
    throw DataTypeFailure(name);
  }
  std::uint32_t value = 0;
  // Builds the number from the highest byte, the last, down: bytes 1, 2, 0, 0 give 2 * 256 + 1 =
  // 513, whatever the machine's byte order.
  for (int byte = 3; byte >= 0; --byte) {
    value = value << 8 | bytes[byte];
  }
  return static_cast<std::int32_t>(value);
}

// One query into the buffer reads a value that fits. A larger one is asked for again at the
// size the registry reported, and again if it grew meanwhile, so it is always read whole.
std::string RegistryAccessor::ReadString(const std::string& name) {
  ValueType type = ValueType::None;
  std::uint32_t size = static_cast<std::uint32_t>(buffer_.size());
  QueryResult result = backend_.QueryValue(current_, name, type, buffer_.data(), size);
  while (result == QueryResult::MoreData) {
    // Doubling when the reported size is no larger keeps the loop moving on any registry.
    buffer_.resize(size > buffer_.size() ? size : 2 * buffer_.size());
    size = static_cast<std::uint32_t>(buffer_.size());
    result = backend_.QueryValue(current_, name, type, buffer_.data(), size);
  }
  // A missing value and one of no bytes read as empty text, whatever the type.
  if (result == QueryResult::Missing || (result == QueryResult::Done && size == 0)) {
    return {};
  }
  if (result != QueryResult::Done) {
    throw GetDataFailure(name);
  }
  if (!IsString(type)) {
    throw DataTypeFailure(name);
  }
  const auto* const text = reinterpret_cast<const char*>(buffer_.data());
  // The text ends at the first NUL, or at size when the data holds none.
  return std::string(text, std::find(text, text + size, '\0'));
}

void RegistryAccessor::WriteString(const std::string& name, const std::string& text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.c_str());
  // Counts the NUL that c_str puts at the end: "abc" is written as 4 bytes.
  const auto size = static_cast<std::uint32_t>(text.size() + 1);
  if (!backend_.SetValue(current_, name, ValueType::String, bytes, size)) {
    throw SetDataFailure(name);
  }
}

void RegistryAccessor::CloseKey() {
  // Zero stands for no open key, so a repeated call does nothing.
  if (current_ != 0) {
    backend_.CloseKey(current_);
    current_ = 0;
  }
}

}  // namespace channels
