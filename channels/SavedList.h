#pragma once

#include "channels/ChannelTable.h"
#include "channels/TableChange.h"

#include <cstddef>
#include <vector>

namespace channels {

// The list as the registry held it after the last Read or the last Save that wrote every
// channel, and which rows differ from it now: in order, name or data string, flags included.
// It is kept up to date change by change, so a move costs a comparison per row it touched,
// however long the list.
class SavedList {
 public:
  // The registry holds the table as it is now; `known` false when a save or a read stopped
  // part way, after which the registry holds no list the editor knows of.
  void Take(const ChannelTable& table, bool known = true);
  // A save stopped part way: the rows still compare with the list last held, but the
  // registry holds something else.
  void Forget() { known_ = false; }
  // The rows of the span may have changed.
  void Compare(const ChannelTable& table, RowSpan rows);

  // Whether there is anything to save.
  bool Differs() const { return !known_ || differing_ > 0; }
  bool RowDiffers(const ChannelTable& table, int row) const;

 private:
  std::vector<TChannelEntry> held_;  // by channel number
  std::vector<char> differs_;        // by channel number
  std::size_t differing_ = 0;
  bool known_ = true;
};

}  // namespace channels
