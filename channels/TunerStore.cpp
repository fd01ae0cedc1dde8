#include "channels/TunerStore.h"

#include "channels/RegistryAccessor.h"

namespace channels {
namespace {

const char* const ChannelRangeName = "Channel Range";
const char* const ChannelNameName = "Channel Name";

std::string ChannelKeyPath(const std::string& tunerPath, const std::string& number) {
  return tunerPath + "\\" + number;
}

void ShowKeyNotFound(ChannelWindow& window, const std::string& keyPath) {
  window.ShowMessage(MessageKind::Error, "Registry not found: " + keyPath);
}

// Reads one channel key into its entry and gives it a row; a missing key is reported and the
// entry keeps what it held.
void ReadChannel(RegistryAccessor& registry, ChannelTable& table, ChannelWindow& window,
                 const std::string& path, std::int32_t channel) {
  const std::string number = ChannelNumberText(channel);
  const std::string keyPath = ChannelKeyPath(path, number);
  if (!registry.OpenKey(keyPath, false)) {
    ShowKeyNotFound(window, keyPath);
    return;
  }
  TChannelEntry& entry = table.Channels[static_cast<std::size_t>(channel)];
  entry.Name = registry.ReadString(ChannelNameName);
  entry.Data = registry.ReadString(number);
  table.RowChannels.push_back(channel);
  window.AppendRow(channel, entry.Name);
  registry.CloseKey();
}

// Writes one channel's entry to its key, creating it; a key that cannot be created is reported,
// and the channel is not written.
bool SaveChannel(RegistryAccessor& registry, const ChannelTable& table, ChannelWindow& window,
                 const std::string& path, std::int32_t channel) {
  const std::string number = ChannelNumberText(channel);
  const std::string keyPath = ChannelKeyPath(path, number);
  if (!registry.OpenKey(keyPath, true)) {
    ShowKeyNotFound(window, keyPath);
    return false;
  }
  const TChannelEntry& entry = table.Channels.at(static_cast<std::size_t>(channel));
  registry.WriteString(ChannelNameName, entry.Name);
  registry.WriteString(number, entry.Data);
  registry.CloseKey();
  return true;
}

}  // namespace

bool ReadChannels(RegistryRoot root, ChannelTable& table, ChannelWindow& window) {
  const std::string path = window.Path();
  RegistryAccessor registry(root.backend, root.key);
  if (!registry.OpenKey(path, false)) {
    window.ShowMessage(MessageKind::Warning, "Invalid registry name!");
    return false;
  }
  table.ChannelRange = registry.ReadInteger(ChannelRangeName);
  registry.CloseKey();

  window.RemoveAllRows();
  table.RowChannels.clear();
  ResizeChannels(table.Channels, table.ChannelRange);
  for (std::int32_t channel = 0; channel <= table.ChannelRange; ++channel) {
    ReadChannel(registry, table, window, path, channel);
  }
  window.DisableSave();
  return true;
}

bool SaveChannels(RegistryRoot root, const ChannelTable& table, ChannelWindow& window) {
  const std::string path = window.Path();
  RegistryAccessor registry(root.backend, root.key);
  bool saveDisabled = false;
  bool everyChannel = true;
  for (const std::int32_t channel : table.RowChannels) {
    everyChannel = SaveChannel(registry, table, window, path, channel) && everyChannel;
    // Disabled as soon as one channel is handled, so that a save a failure stops later still
    // ends with Save disabled; disabling it again would change nothing but cost a call.
    if (!saveDisabled) {
      window.DisableSave();
      saveDisabled = true;
    }
  }
  return everyChannel;
}

}  // namespace channels
