#pragma once

#include "channels/ChannelTable.h"
#include "channels/ChannelWindow.h"
#include "channels/EditHistory.h"
#include "channels/ListWatch.h"
#include "channels/SavedList.h"
#include "channels/TableChange.h"
#include "channels/TunerStore.h"

#include <cstdint>
#include <functional>
#include <string>

namespace channels {

// What a command did, for the window to show it.
struct EditShown {
  RowSpan rows;        // the rows to paint again; empty when nothing changed
  int selection = -1;  // the row to select, or -1 to leave the selection as it is

  bool Changed() const { return !rows.IsEmpty(); }
};

// The bytes by which a name sorts as the user expects to find it: names sort in the order of
// their keys, byte by byte, and names whose keys are equal sort alike.
using SortKey = std::function<std::string(const std::string& name)>;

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

  // Reads the list through the window (ReadChannels). Once its rows are gone, the steps that
  // spoke of them are too, and what it reads is what the registry holds; after a read that a
  // failure stopped, Save's state stays as it was. Whether the read got to its end.
  bool Read(RegistryRoot registry, ChannelWindow& window);
  // Saves the list through the window (SaveChannels). After a save that wrote every channel
  // the registry holds the list as it is; one that did not, or that a failure stopped, leaves
  // it unsaved whatever it looks like. Whether every channel was written.
  bool Save(RegistryRoot registry, ChannelWindow& window);
  // Whether another program changed the list at the path since this editor last read or
  // saved it there; never for a path it neither read nor saved since the last Read.
  bool ChangedElsewhere(const std::string& path);

  // The channel in row `from` goes to row `to`, those between shift one place; nothing
  // happens for a row outside the list or a move onto itself.
  EditShown MoveRow(int from, int to);
  // The name and data string of the row's channel become the entry's.
  EditShown ReplaceEntry(int row, const TChannelEntry& entry);
  // Sorts the rows from `firstRow` to the last by name, keeping the order of names that sort
  // alike; a sort that changes nothing is no step.
  EditShown SortByName(int firstRow, const SortKey& sortKey);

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

  // The list as text: the number, a tab and the name of each row, each line ended by CR LF.
  std::string ListText() const;

 private:
  EditShown Change(TableChange change, int selectionBefore, int selectionAfter);
  EditShown Replay(const EditStep& step, bool forward);
  void TakeReadList(bool complete, bool unsavedBefore);
  // Changes to the list at the path from now on are another program's; after a read, the
  // paths watched before are forgotten.
  void WatchReadList(const std::string& path);
  void WatchSavedList(const std::string& path);
  bool IsRow(int row) const;

  ChannelTable& table_;
  ListWatch* watch_;
  EditHistory history_;
  SavedList saved_;
};

}  // namespace channels
