/*
 * Runs the store's read and save on a seeded list and turns a message or a returned failure into
 * an exception, so that failed work yields no figure. Save writes the table that Read filled, so
 * Read has to come first.
 */
#include "bench/StoreUnderBench.h"

#include <exception>
#include <stdexcept>
#include <string>

namespace bench {

void SilentWindow::ShowMessage(channels::MessageKind, const std::string& text) {
  throw std::runtime_error("The store reported: " + text);
}

StoreUnderBench::StoreUnderBench(const SeededList& list)
    : root_{backend_, registry::LocalMachine()}, list_(list) {}

void StoreUnderBench::Read() {
  const channels::ReadResult read = channels::ReadChannels(root_, list_.Path(), table_, window_);
  if (read.failure) {
    std::rethrow_exception(read.failure);
  }
  // Only the row count is compared within the timed call; CheckRead compares names and data.
  const std::size_t rows = table_.RowChannels.size();
  if (rows != static_cast<std::size_t>(list_.Count())) {
    throw std::runtime_error("The store gave " + std::to_string(rows) + " rows");
  }
}

void StoreUnderBench::Save() {
  const channels::SaveResult saved = channels::SaveChannels(root_, list_.Path(), table_, window_);
  if (saved.failure) {
    std::rethrow_exception(saved.failure);
  }
}

void StoreUnderBench::CheckRead() const {
  bool same = table_.Channels.size() == list_.stations.names.size();
  // A table of another size skips the loop, so Channels is not indexed past its end.
  for (std::size_t channel = 0; same && channel < list_.stations.names.size(); ++channel) {
    same = table_.Channels[channel].Name == list_.stations.names[channel] &&
           table_.Channels[channel].Data == list_.stations.data[channel];
  }
  if (!same) {
    throw std::runtime_error("The store read another list than the one seeded");
  }
}

}  // namespace bench
