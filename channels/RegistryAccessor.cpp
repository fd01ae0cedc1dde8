#include "channels/RegistryAccessor.h"

#include "channels/Failure.h"

#include <vector>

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

}  // namespace

RegistryAccessor::RegistryAccessor(RegistryBackend& backend, RawKey root)
    : backend_(backend), root_(root) {}

RegistryAccessor::~RegistryAccessor() {
  CloseKey();
}

bool RegistryAccessor::OpenKey(const std::string& path, bool canCreate) {
  const bool absolute = !path.empty() && path.front() == '\\';
  const std::string relative = absolute ? path.substr(1) : path;
  const RawKey parent = absolute || current_ == 0 ? root_ : current_;
  RawKey opened = 0;
  const bool ok = canCreate && !relative.empty() ? backend_.CreateKey(parent, relative, opened)
                                                 : backend_.OpenKey(parent, relative, opened);
  if (!ok) {
    return false;
  }
  CloseKey();
  current_ = opened;
  return true;
}

std::int32_t RegistryAccessor::ReadInteger(const std::string& name) {
  unsigned char bytes[4] = {0, 0, 0, 0};
  std::uint32_t size = sizeof bytes;
  ValueType type = ValueType::None;
  if (!backend_.QueryValue(current_, name, type, bytes, size)) {
    throw GetDataFailure(name);
  }
  if (type != ValueType::Dword) {
    throw DataTypeFailure(name);
  }
  std::uint32_t value = 0;
  for (int byte = 3; byte >= 0; --byte) {
    value = value << 8 | bytes[byte];
  }
  return static_cast<std::int32_t>(value);
}

std::string RegistryAccessor::ReadString(const std::string& name) {
  std::uint32_t size = 0;
  ValueType type = ValueType::None;
  if (!backend_.QueryValue(current_, name, type, nullptr, size) || size == 0) {
    return {};
  }
  std::vector<unsigned char> bytes(size);
  if (!backend_.QueryValue(current_, name, type, bytes.data(), size)) {
    throw GetDataFailure(name);
  }
  if (!IsString(type)) {
    throw DataTypeFailure(name);
  }
  const auto* text = reinterpret_cast<const char*>(bytes.data());
  std::string result(text, size);
  return result.substr(0, result.find('\0'));
}

void RegistryAccessor::WriteString(const std::string& name, const std::string& text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.c_str());
  const auto size = static_cast<std::uint32_t>(text.size() + 1);
  if (!backend_.SetValue(current_, name, ValueType::String, bytes, size)) {
    throw SetDataFailure(name);
  }
}

void RegistryAccessor::CloseKey() {
  if (current_ != 0) {
    backend_.CloseKey(current_);
    current_ = 0;
  }
}

}  // namespace channels
