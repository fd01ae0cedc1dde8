/*
 * Reads and writes a whole channel list with direct registry calls, one subkey per channel.
 * BareRead takes the highest channel number from the tuner key and fills one entry per number;
 * BareSave writes such a vector back by index. Both get their key paths from ChannelKeyPath, whose
 * For returns the number that also names the data value. A failing open, query or write throws
 * through Check, except that a missing string reads as empty.
 */
#include "bench/BareRegistry.h"

#include "bench/Harness.h"

#include <windows.h>

#include <cstdint>
#include <cstring>

namespace bench {
namespace {

std::string ReadBareString(HKEY key, const char* name, std::vector<char>& buffer) {
  DWORD type = REG_NONE;
  DWORD size = static_cast<DWORD>(buffer.size());
  LONG status =
      RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size);
  if (status == ERROR_MORE_DATA) {
    // On ERROR_MORE_DATA, size holds the bytes needed. The caller passes the same buffer for each
    // value, so once grown it also fits later values of that length in one query.
    buffer.resize(size);
    status =
        RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size);
  }
  if (status == ERROR_FILE_NOT_FOUND) {
    return {};
  }
  Check(status, std::string("Reading ") + name);
  // strnlen stops at the first null, or at size when the value was stored without one.
  return std::string(buffer.data(), strnlen(buffer.data(), size));
}

void WriteBareString(HKEY key, const char* name, const std::string& text) {
  // REG_SZ data includes its terminating null, hence size + 1: "ABC" is written as 4 bytes.
  Check(RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>(text.size() + 1)),
        std::string("Setting ") + name);
}

}  // namespace

std::vector<BareChannel> BareRead(const std::string& tunerPath) {
  HKEY tuner = nullptr;
  Check(RegOpenKeyExA(HKEY_LOCAL_MACHINE, tunerPath.c_str(), 0, KEY_ALL_ACCESS, &tuner),
        "Opening " + tunerPath);
  BYTE range[4] = {0, 0, 0, 0};
  DWORD type = REG_NONE;
  DWORD size = sizeof range;
  const LONG status = RegQueryValueExA(tuner, ChannelRangeName, nullptr, &type, range, &size);
  // The key is closed before the status is checked, because Check may throw.
  RegCloseKey(tuner);
  Check(status, "Reading Channel Range");
  std::int32_t highest = 0;
  std::memcpy(&highest, range, sizeof highest);

  // A highest channel of -1 gives no entries and no loop; 4 gives five, for channels 0 to 4.
  std::vector<BareChannel> channels(static_cast<std::size_t>(highest + 1));
  std::vector<char> buffer(256);
  ChannelKeyPath path(tunerPath);
  for (std::int32_t channel = 0; channel <= highest; ++channel) {
    const char* const number = path.For(channel);
    HKEY key = nullptr;
    Check(RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.Path(), 0, KEY_ALL_ACCESS, &key),
          std::string("Opening ") + path.Path());
    BareChannel& entry = channels[static_cast<std::size_t>(channel)];
    entry.name = ReadBareString(key, ChannelNameName, buffer);
    entry.data = ReadBareString(key, number, buffer);
    RegCloseKey(key);
  }
  return channels;
}

void BareSave(const std::string& tunerPath, const std::vector<BareChannel>& channels) {
  ChannelKeyPath path(tunerPath);
  for (std::size_t channel = 0; channel < channels.size(); ++channel) {
    const char* const number = path.For(static_cast<std::int32_t>(channel));
    HKEY key = nullptr;
    Check(RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.Path(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                          KEY_ALL_ACCESS, nullptr, &key, nullptr),
          std::string("Creating ") + path.Path());
    const BareChannel& entry = channels[channel];
    WriteBareString(key, ChannelNameName, entry.name);
    WriteBareString(key, number, entry.data);
    RegCloseKey(key);
  }
}

}  // namespace bench
