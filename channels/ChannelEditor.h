#pragma once

#include "channels/ChannelTable.h"
#include "channels/ChannelWindow.h"
#include "channels/EditHistory.h"
#include "channels/ListWatch.h"
#include "channels/NameOrder.h"
#include "channels/SavedList.h"
#include "channels/ShownOrder.h"
#include "channels/TableChange.h"
#include "channels/TunerStore.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace channels {

// What Read in this order did: the read, how the channels read matched those shown (their
// entries gone into the list), and the row to select, -1 for none.
struct ReadInOrderResult {
  ReadResult read;
  ShownOrder matched;
  int selection = -1;
};

// What a command did, for the window to show it.
struct EditShown {
  RowSpan rows;        // the rows to paint again; empty when nothing changed
  int selection = -1;  // the row to select, or -1 to leave the selection as it is

  bool Changed() const { return !rows.IsEmpty(); }
};

// The rules of editing the channel list, below any window: the commands that change the
// table, the undo steps they make, and whether the list differs from what the registry holds.
//
// Rows keep their channel numbers: a command moves names and data strings between them. Each
// command is an undo step of its own, unless a gesture is under way (a held button, an arrow
// key held under Alt): then it is a part of the gesture's one step. Every command tells which
// rows it touched and which row to select, and the window shows just that.
//
// With a watch, it notices when another program changes a list it read or saved.
class ChannelEditor {
 public:
  explicit ChannelEditor(ChannelTable& table, ListWatch* watch = nullptr);
  ChannelEditor(const ChannelEditor&) = delete;
  ChannelEditor& operator=(const ChannelEditor&) = delete;

  const ChannelTable& Table() const { return table_; }
  int RowCount() const;
  std::int32_t RowChannel(int row) const;
  const TChannelEntry& RowEntry(int row) const;
  // The row that shows the channel, or -1 when none does.
  int RowOfChannel(std::int32_t channel) const;

  // Reads the list at the path (ReadChannels). Once its rows are gone, the steps that spoke of
  // them are too, and what it reads is what the registry holds; after a read that a failure
  // stopped, Save's state stays as it was.
  ReadResult Read(RegistryRoot registry, const std::string& path, ChannelWindow& window);
  // Saves the list to the path (SaveChannels). After a save that wrote every channel the
  // registry holds the list as it is; one that did not, or that a failure stopped, leaves it
  // unsaved whatever it looks like.
  SaveResult Save(RegistryRoot registry, const std::string& path, ChannelWindow& window);
  // Reads the list at the path as Read does, and then puts the channels read in the order of
  // the list shown before, with its names and flags (see MatchToShown), as one step after the
  // read: undo goes back to the list as read. The row to select is the first new channel's,
  // or else the row of the channel shown in `selectedRow`. A read that did not replace the
  // list, or that a failure stopped, matches nothing.
  ReadInOrderResult ReadInThisOrder(RegistryRoot registry, const std::string& path,
                                    ChannelWindow& window, FoldCase fold, int selectedRow);
  // Whether another program changed the list at the path since this editor last read or
  // saved it there; never for a path it neither read nor saved since the last Read.
  bool ChangedElsewhere(const std::string& path);

  // The channel in row `from` goes to row `to`, those between shift one place; nothing
  // happens for a row outside the list or a move onto itself.
  EditShown MoveRow(int from, int to);
  // The name and data string of the row's channel become the entry's.
  EditShown ReplaceEntry(int row, const TChannelEntry& entry);
  // Sorts the rows from `firstRow` to the last by name (see NameOrder), keeping the order of
  // names that sort alike; a sort that changes nothing is no step.
  EditShown SortByName(int firstRow, SortKey textKey);
  // Turns the flag of the row's channel over; its flags digit becomes "0", "1", "8" or "9", as
  // a confirmed properties change writes it. A channel whose data string is too short to hold
  // a flags digit has no flags, and nothing happens.
  EditShown TurnFlagOver(int row, Flag flag);
  // The flags of the channels from `firstRow` to the last as boxes of three states show them:
  // Set where every one of them has the flag, Clear where none has it, Keep where some have
  // it. Channels without a flags digit do not count; none when no channel there has one.
  std::optional<FlagsChoice> FlagsFromRow(int firstRow) const;
  // Sets or clears the flags of the channels from `firstRow` to the last, as one step. A
  // channel whose flags it changes gets "0", "1", "8" or "9"; every other channel keeps its
  // data string byte for byte. A choice that changes no channel is no step.
  EditShown SetFlagsFromRow(int firstRow, FlagsChoice choice);
  // Puts the whole list in the order given, as one step: row i takes the channel of row
  // order[i]. The selection follows the channel of `selectedRow` (-1 for none); an order that
  // changes nothing is no step, and one that is no order of all the rows is refused with a
  // Failure.
  EditShown ApplyOrder(const std::vector<int>& order, int selectedRow);

  // The commands between the two make one step. A gesture begun while another is under way
  // ends that one first; so do undo, redo, a Read and a Save. A gesture that changed nothing
  // is no step.
  void BeginGesture();
  void EndGesture();
  bool InGesture() const { return history_.IsStepOpen(); }

  bool CanUndo() const;
  bool CanRedo() const;
  // Take back and make again one step, selecting the row it started from or ended at.
  EditShown Undo();
  EditShown Redo();

  // Whether the list differs from what the registry held after the last Read or the last
  // Save that wrote every channel; Save is enabled exactly then.
  bool IsUnsaved() const { return saved_.Differs(); }
  // Whether the row shows another name or data string than the registry held for it.
  bool IsRowChanged(int row) const;
  // Whether the flags digit of the row's channel says that it is not listed; a channel
  // without a flags digit says nothing of it.
  bool IsRowUnlisted(int row) const;

  // The names of the rows, in row order.
  std::vector<std::string> RowNames() const;
  // The list as Copy list writes it (see channels/ListText.h).
  std::string ListText() const;

 private:
  EditShown Change(TableChange change, int selectionBefore, int selectionAfter);
  EditShown SetFlags(int firstRow, int lastRow, FlagsChoice choice);
  EditShown Reorder(int firstRow, std::vector<int> order, int selectionBefore, int selectionAfter);
  EditShown Replay(const EditStep& step, bool forward);
  void TakeReadList(bool complete, bool unsavedBefore);
  bool IsRow(int row) const;

  ChannelTable& table_;
  ListWatch* watch_;
  EditHistory history_;
  SavedList saved_;
};

}  // namespace channels
