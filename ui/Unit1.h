#pragma once

#include "channels/ChannelTable.h"
#include "channels/ChannelWindow.h"
#include "channels/EditHistory.h"
#include "channels/RegistryBackend.h"
#include "channels/TunerStore.h"
#include "gui/Controls.h"
#include "gui/ListView.h"
#include "gui/Picture.h"
#include "gui/Timer.h"
#include "gui/Window.h"

#include <cstdint>
#include <string>

// The main window: the registry path, the channel list and the commands on it.
//
// Every list row stands for the channel whose number is its caption; the table's RowChannels
// says which, so moves and edits reach the right entry even when a channel key was missing.
// The list shows the table itself: its rows' texts are the channels' numbers and names.
class TMain final : public gui::Window, private channels::ChannelWindow {
 public:
  // Reads and saves go through the given registry, whose HKEY_LOCAL_MACHINE holds the paths.
  TMain(channels::ChannelTable& table, channels::RegistryBackend& registry);

  channels::ChannelTable& Table() { return table_; }
  // The channel number behind a list row.
  std::int32_t RowChannel(int row) const;

  void ReadBClick();
  void SaveBClick();
  void ExitBClick();
  void AboutBClick();
  void CHlistSelectItem(int row, bool selected);
  void CHlistDblClick();
  // A row dragged to another place: one step of the history, as that many single moves.
  void CHlistDrop(int fromRow, int toRow);

  // Move the selected channel one place, with its name and data string.
  void MoveChannelUp();
  void MoveChannelDown();

  // An arrow button moves once when pressed, again after 200 ms, then every 30 ms while held.
  void upBMouseDown();
  void upBMouseUp();
  void uptTimer();
  void downBMouseDown();
  void downBMouseUp();
  void downtTimer();

  // Jumps of the selected channel to either end of the list, as that many single moves.
  void MoveToTop();
  void MoveToBottom();
  // Replaces the entry behind a row, as the properties dialog confirms it.
  void EditEntry(int row, const channels::TChannelEntry& entry);
  // Take back and make again one user gesture at a time, back to the last Read.
  void Undo();
  void Redo();
  void CHlistRightClick(int row, POINT screen);

  // Alt+Up and Alt+Down in the list, and the undo and redo shortcuts.
  bool PreTranslateMessage(MSG& message) override;

  // The row whose channel name, or else whose number, starts with the typed text, from
  // `start` on and wrapping to the top; -1 for none.
  int CHlistFindRow(int start, const std::string& typed) const;

  // Controls, in tab order.
  gui::Label label1;
  gui::Edit Reg;
  gui::Button ReadB;
  gui::ListView CHlist;
  gui::Button ExitB;
  gui::Button SaveB;
  gui::PictureButton upB;
  gui::PictureButton downB;
  gui::PictureButton AboutB;
  gui::Timer upt;
  gui::Timer downt;

 private:
  HWND NextFocusAfter(const gui::Control& disabled) override;
  bool TakeArrowKeyUnderAlt(const MSG& message);

  // What the store needs of this window.
  std::string Path() override;
  void RemoveAllRows() override;
  void AppendRow(std::int32_t channel, const std::string& name) override;
  void ShowMessage(channels::MessageKind kind, const std::string& text) override;
  void DisableSave() override;

  channels::RegistryRoot LocalMachine();
  void MoveChannel(int step);
  void MoveSelectedTo(int to);
  void MoveRowTo(int from, int to);
  void KeyMove(int step, bool pressed);
  void Change(channels::TableChange change);
  void Apply(const channels::TableChange& change, bool forward);
  void ShowNames(int firstRow, int lastRow);
  void ShowSavedState();
  std::string RowText(int row, int column) const;
  void ShowSelection(int row);
  void StartRepeat(gui::Timer& timer, int step);
  void StopRepeat(gui::Timer& timer);
  void EndHoldOnOtherRow(gui::Timer& timer);
  void RepeatTick(gui::Timer& timer, const gui::PictureButton& button, int step);

  channels::ChannelTable& table_;
  channels::RegistryBackend& registry_;
  channels::EditHistory history_;
  bool keyGesture_ = false;
  // A move under Alt happened since Alt went down, so its release is not Alt pressed alone.
  bool movedUnderAlt_ = false;
  bool selectingMovedRow_ = false;
};

// The program's one main window.
extern TMain* Main;
