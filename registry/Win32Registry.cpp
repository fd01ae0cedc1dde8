/*
 * Carries a registry backend's calls to the ANSI functions of advapi32, changing key handles
 * between the raw type and HKEY on the way and status codes into bool or QueryResult. A key that
 * OpenKey or CreateKey hands out stays open until it is passed to CloseKey.
 */
#include "registry/Win32Registry.h"

#include <windows.h>

namespace registry {
namespace {

HKEY ToHkey(channels::RawKey key) {
  return reinterpret_cast<HKEY>(key);
}

channels::RawKey ToRaw(HKEY key) {
  return reinterpret_cast<channels::RawKey>(key);
}

}  // namespace

bool Win32Registry::OpenKey(channels::RawKey parent, const std::string& path,
                            channels::RawKey& key) {
  HKEY opened = nullptr;
  // Full access is asked for even when the key will only be read, so a key that may be read but
  // not written fails to open. On failure key keeps its old value.
  if (RegOpenKeyExA(ToHkey(parent), path.c_str(), 0, KEY_ALL_ACCESS, &opened) != ERROR_SUCCESS) {
    return false;
  }
  key = ToRaw(opened);
  return true;
}

bool Win32Registry::CreateKey(channels::RawKey parent, const std::string& path,
                              channels::RawKey& key) {
  HKEY created = nullptr;
  // Opens the key if it exists already; the disposition is not asked for, so the caller cannot
  // tell which happened.
  if (RegCreateKeyExA(ToHkey(parent), path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_ALL_ACCESS, nullptr, &created, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  key = ToRaw(created);
  return true;
}

channels::QueryResult Win32Registry::QueryValue(channels::RawKey key, const std::string& name,
                                                channels::ValueType& type, unsigned char* data,
                                                std::uint32_t& size) {
  DWORD rawType = REG_NONE;
  DWORD rawSize = size;
  const LONG status = RegQueryValueExA(ToHkey(key), name.c_str(), nullptr, &rawType, data, &rawSize);
  if (status == ERROR_FILE_NOT_FOUND) {
    return channels::QueryResult::Missing;
  }
  // With too small a buffer the call still reports type and needed size, so that status goes on to
  // the assignments below.
  if (status != ERROR_SUCCESS && status != ERROR_MORE_DATA) {
    return channels::QueryResult::Failed;
  }
  type = static_cast<channels::ValueType>(rawType);
  size = rawSize;
  return status == ERROR_SUCCESS ? channels::QueryResult::Done : channels::QueryResult::MoreData;
}

bool Win32Registry::SetValue(channels::RawKey key, const std::string& name,
                             channels::ValueType type, const unsigned char* data,
                             std::uint32_t size) {
  return RegSetValueExA(ToHkey(key), name.c_str(), 0, static_cast<DWORD>(type), data, size) ==
         ERROR_SUCCESS;
}

void Win32Registry::CloseKey(channels::RawKey key) {
  RegCloseKey(ToHkey(key));
}

channels::RawKey LocalMachine() {
  return ToRaw(HKEY_LOCAL_MACHINE);
}

}  // namespace registry
