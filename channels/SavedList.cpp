/*
 * Flags each channel whose entry differs from a held copy and keeps a count of the flags, so
 * asking whether anything differs needs no scan.
 */
#include "channels/SavedList.h"

namespace channels {
namespace {

std::size_t ChannelOf(const ChannelTable& table, int row) {
  return static_cast<std::size_t>(table.RowChannels.at(static_cast<std::size_t>(row)));
}

}  // namespace

void SavedList::Take(const ChannelTable& table, bool known) {
  held_ = table.Channels;
  differs_.assign(held_.size(), false);
  differing_ = 0;
  known_ = known;
}

void SavedList::Compare(const ChannelTable& table, RowSpan rows) {
  for (int row = rows.first; row <= rows.last; ++row) {
    const std::size_t channel = ChannelOf(table, row);
    const bool differs = table.Channels.at(channel) != held_.at(channel);
    // The count moves only when a flag flips, so comparing a row twice cannot count its channel
    // twice.
    if (differs != differs_.at(channel)) {
      differs_[channel] = differs;
      differs ? ++differing_ : --differing_;
    }
  }
}

bool SavedList::RowDiffers(const ChannelTable& table, int row) const {
  return differs_.at(ChannelOf(table, row));
}

}  // namespace channels
