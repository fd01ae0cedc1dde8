#include "channels/TunerStore.h"

#include "channels/CountText.h"
#include "channels/RegistryAccessor.h"

#include <cstddef>
#include <string>
#include <utility>

namespace channels {
namespace {

const char* const ChannelRangeName = "Channel Range";
const char* const ChannelNameName = "Channel Name";

std::string ChannelKeyPath(const std::string& tunerPath, const std::string& number) {
  return tunerPath + "\\" + number;
}

const char* const KeyNotFoundText = "Registry not found: ";

// The first few keys a command cannot open get a box each, as they always have; any beyond
// them are summed up in one box once the command is through with them. A list whose keys are
// all missing, 2,000 of them after a mistyped "Channel Range", thus asks for a handful of
// answers instead of one each while the main window can do nothing.
const std::size_t KeysShownOneByOne = 3;

// Tells the user of the channel keys a command could not open.
class KeyNotFoundReport {
 public:
  explicit KeyNotFoundReport(ChannelWindow& window) : window_(window) {}

  void Add(const std::string& keyPath) {
    ++count_;
    if (count_ <= KeysShownOneByOne) {
      window_.ShowMessage(MessageKind::Error, KeyNotFoundText + keyPath);
      return;
    }
    if (count_ == KeysShownOneByOne + 1) {
      firstSummed_ = keyPath;
    }
    lastSummed_ = keyPath;
  }

  // The box for the keys past the first few, if there were any.
  void ShowSummary() const {
    if (count_ <= KeysShownOneByOne) {
      return;
    }
    const std::size_t summed = count_ - KeysShownOneByOne;
    const std::string keys =
        summed == 1 ? "1 more key, " + firstSummed_
                    : CountText(summed) + " more keys, from " + firstSummed_ + " to " + lastSummed_;
    window_.ShowMessage(MessageKind::Error, KeyNotFoundText + keys);
  }

 private:
  ChannelWindow& window_;
  std::size_t count_ = 0;
  std::string firstSummed_;
  std::string lastSummed_;
};

// Runs a command's walk over the channel keys and sums up the keys it could not open once the
// walk ends. A failure that ends it early comes after the keys it found missing, so their box
// comes before the failure report, in the order the user met them.
template <typename Walk>
void ReportingKeysNotFound(ChannelWindow& window, Walk&& walk) {
  KeyNotFoundReport report(window);
  try {
    std::forward<Walk>(walk)(report);
  } catch (...) {
    report.ShowSummary();
    throw;
  }
  report.ShowSummary();
}

// Reads one channel key into its entry and gives it a row; a missing key is reported and the
// entry keeps what it held.
void ReadChannel(RegistryAccessor& registry, ChannelTable& table, KeyNotFoundReport& notFound,
                 const std::string& path, std::int32_t channel) {
  const std::string number = ChannelNumberText(channel);
  const std::string keyPath = ChannelKeyPath(path, number);
  if (!registry.OpenKey(keyPath, false)) {
    notFound.Add(keyPath);
    return;
  }
  TChannelEntry& entry = table.Channels[static_cast<std::size_t>(channel)];
  entry.Name = registry.ReadString(ChannelNameName);
  entry.Data = registry.ReadString(number);
  table.RowChannels.push_back(channel);
  registry.CloseKey();
}

// Writes one channel's entry to its key, creating it; a key that cannot be created is reported,
// and the channel is not written.
bool SaveChannel(RegistryAccessor& registry, const ChannelTable& table,
                 KeyNotFoundReport& notFound, const std::string& path, std::int32_t channel) {
  const std::string number = ChannelNumberText(channel);
  const std::string keyPath = ChannelKeyPath(path, number);
  if (!registry.OpenKey(keyPath, true)) {
    notFound.Add(keyPath);
    return false;
  }
  const TChannelEntry& entry = table.Channels.at(static_cast<std::size_t>(channel));
  registry.WriteString(ChannelNameName, entry.Name);
  registry.WriteString(number, entry.Data);
  registry.CloseKey();
  return true;
}

// The old rows are gone before the table takes its new size, which may be refused: rows of the
// old list must never stand for channels of the new one.
void ReadList(RegistryRoot root, const std::string& path, ChannelTable& table,
              ChannelWindow& window, ReadResult& result) {
  RegistryAccessor registry(root.backend, root.key);
  if (!registry.OpenKey(path, false)) {
    window.ShowMessage(MessageKind::Warning, "Invalid registry name!");
    return;
  }
  table.ChannelRange = registry.ReadInteger(ChannelRangeName);
  registry.CloseKey();

  table.RowChannels.clear();
  result.rowsReplaced = true;
  ResizeChannels(table.Channels, table.ChannelRange);
  ReportingKeysNotFound(window, [&](KeyNotFoundReport& notFound) {
    for (std::int32_t channel = 0; channel <= table.ChannelRange; ++channel) {
      ReadChannel(registry, table, notFound, path, channel);
    }
  });
  result.complete = true;
}

void SaveList(RegistryRoot root, const std::string& path, const ChannelTable& table,
              ChannelWindow& window, SaveResult& result) {
  RegistryAccessor registry(root.backend, root.key);
  bool saveDisabled = false;
  bool everyChannel = true;
  ReportingKeysNotFound(window, [&](KeyNotFoundReport& notFound) {
    for (const std::int32_t channel : table.RowChannels) {
      everyChannel = SaveChannel(registry, table, notFound, path, channel) && everyChannel;
      // Disabled as soon as one channel is handled, so that a save a failure stops later still
      // ends with Save disabled; disabling it again would change nothing but cost a call.
      if (!saveDisabled) {
        window.DisableSave();
        saveDisabled = true;
      }
    }
  });
  result.everyChannel = everyChannel;
}

// Runs a command, handing back what it did so far also when a failure stops it, together with
// the failure: the caller shows what the command did before it reports why it stopped.
template <typename Result, typename Command>
Result Recording(Command&& command) {
  Result result;
  try {
    std::forward<Command>(command)(result);
  } catch (...) {
    result.failure = std::current_exception();
  }
  return result;
}

}  // namespace

ReadResult ReadChannels(RegistryRoot root, const std::string& path, ChannelTable& table,
                        ChannelWindow& window) {
  return Recording<ReadResult>(
      [&](ReadResult& result) { ReadList(root, path, table, window, result); });
}

std::optional<std::int32_t> ChannelRangeAt(RegistryRoot root, const std::string& path) {
  RegistryAccessor registry(root.backend, root.key);
  if (!registry.OpenKey(path, false)) {
    return std::nullopt;
  }
  return registry.ReadInteger(ChannelRangeName);
}

SaveResult SaveChannels(RegistryRoot root, const std::string& path, const ChannelTable& table,
                        ChannelWindow& window) {
  return Recording<SaveResult>(
      [&](SaveResult& result) { SaveList(root, path, table, window, result); });
}

}  // namespace channels
