#include "bench/StoreUnderBench.h"

#include <stdexcept>

namespace bench {

void RowKeeper::ShowMessage(channels::MessageKind, const std::string& text) {
  throw std::runtime_error("The store reported: " + text);
}

StoreUnderBench::StoreUnderBench(const SeededList& list)
    : root_{backend_, registry::LocalMachine()}, list_(list), window_(list.Path()) {}

void StoreUnderBench::Read() {
  channels::ReadChannels(root_, table_, window_);
  if (window_.RowCount() != static_cast<std::size_t>(list_.Count())) {
    throw std::runtime_error("The store gave " + std::to_string(window_.RowCount()) + " rows");
  }
}

void StoreUnderBench::Save() {
  channels::SaveChannels(root_, table_, window_);
}

void StoreUnderBench::CheckRead() const {
  bool same = table_.Channels.size() == list_.stations.names.size();
  for (std::size_t channel = 0; same && channel < list_.stations.names.size(); ++channel) {
    same = table_.Channels[channel].Name == list_.stations.names[channel] &&
           table_.Channels[channel].Data == list_.stations.data[channel];
  }
  if (!same) {
    throw std::runtime_error("The store read another list than the one seeded");
  }
}

}  // namespace bench
