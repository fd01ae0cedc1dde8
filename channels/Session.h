#pragma once

#include "channels/ArrowHold.h"
#include "channels/ChannelEditor.h"
#include "channels/ChannelTable.h"
#include "channels/Commands.h"
#include "channels/FindName.h"
#include "channels/KeyWatch.h"
#include "channels/ListWatch.h"
#include "channels/Locale.h"
#include "channels/ReadAgainQuestion.h"
#include "channels/SessionView.h"
#include "channels/TunerStore.h"

#include <cstdint>
#include <functional>
#include <string>

namespace channels {

// A working session on the channel list: what the main window shows and every rule of it,
// below any window. It owns the editor, the watch of the lists read or saved and the question
// whether to read a changed one again, the selected row, the text last looked for, the hold
// of the arrows and the state of every command.
//
// The window tells it what happened (a command chosen, a row selected, a button or key down
// or up, the mouse or the keyboard lost, a timer's tick, the registry's notice, a dialog's
// choice) and shows what it is told through its SessionView: the rows to paint, the row to
// select, the commands' states, a message, a question, a dialog. Nothing of a session runs
// on its own: every change it makes follows an event.
class Session final : private ArrowHold::Mover {
 public:
  // Reads and saves go to the registry under the root, which the watch tells of changes by
  // other programs.
  Session(ChannelTable& table, RegistryRoot registry, KeyWatch& watch, const Locale& locale,
          SessionView& view);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  const ChannelEditor& Editor() const { return editor_; }
  // The selected row, or -1.
  int SelectedRow() const { return selected_; }
  const std::string& TextLookedFor() const { return findText_; }
  const ArrowHold& Hold() const { return hold_; }

  // What decides which commands are enabled and checked now.
  CommandState State() const;
  bool IsEnabled(CommandId id) const;
  bool IsChecked(CommandId id) const;
  // Whether the arrow button of that way (-1 up, +1 down) is enabled: by the rules of Move to
  // top and Move to bottom, for the row that was last selected, as it was then. Unselecting a
  // row leaves the buttons as they were.
  bool CanMove(int step) const override;

  // A command chosen by its menu item, key or button: a hold under way ends, the command runs
  // if it is enabled now, and the question about a changed list comes if it is due.
  void Run(CommandId id);
  // A failure ended what ran part way: a hold it was part of is a step, and the commands show
  // their states as they are.
  void Failed();

  // The list's menu is asked for: a hold under way ends, as for a command.
  void MenuOpens();
  // The list's rows as the user selects them.
  void RowSelected(int row);
  void RowUnselected(int row);
  // A row dragged to another place: one step, as that many single moves.
  void RowDropped(int fromRow, int toRow);
  // What a row shows in a column: the channel number, then the name.
  std::string CellText(int row, int column) const;
  // The row whose channel name, or else whose number, starts with the typed text, from
  // `start` on and wrapping to the top; -1 for none.
  int RowStartingWith(int start, const std::string& typed) const;

  // The arrow buttons (-1 up, +1 down) and Alt with the arrow keys.
  void ArrowDown(int step);
  void ArrowUp(int step);
  void ArrowLost(int step);
  void AltArrowDown(int step, bool repeated);
  void AltArrowUp();
  // Another window took the keyboard from the main window.
  void Deactivated();

  void Tick(SessionTimer timer);
  // The registry's notice of a change to a list watched.
  void RegistryNotice();

  // What the dialogs hand back, once closed.
  void PropertiesConfirmed(const std::string& name, ChannelFlags flags);
  void MoveToChosen(std::int32_t channel);
  void FlagsChosen(FlagsChoice choice);
  // A text the Find dialog tries while it is open: whether the next row after the selected
  // one holds it. And the text it took, whose row is selected once it has closed.
  bool FindTried(const std::string& text);
  void FindChosen(const std::string& text);

  // The commands, as the table runs them.
  void Read();
  void Save();
  void Exit();
  void About();
  void MoveChannelUp();
  void MoveChannelDown();
  void MoveToTop();
  void MoveToBottom();
  void MoveToNumber();
  void SortByName();
  void Properties();
  void TurnListedOver();
  void TurnPreviewOver();
  void FlagsFromHereDown();
  void Undo();
  void Redo();
  void CopyList();
  void PasteOrder();
  void ReadInThisOrder();
  void Find();
  void FindNext();
  void FindPrevious();

 private:
  void MoveSelected(int step) override;
  void RepeatEvery(int step, unsigned milliseconds) override;
  void StopRepeat(int step) override;

  void ShowRead(const std::function<ReadResult()>& read);
  bool SaveList();
  bool SaveListOver(const std::string& path);
  void MoveSelectedTo(int row);
  void TurnSelectedFlagOver(Flag flag);
  void FindAgain(FindDirection direction);
  int FoundRow(FindDirection direction, const std::string& text) const;
  void AskToReadAgainWhenFree();
  void AskToReadAgainLater();
  bool IsFreeToAnswer() const;
  void ShowChange(const EditShown& shown, bool withFocusMark = true);
  void Select(int row, bool withFocusMark);
  CommandState StateAt(int row) const;
  void Warn(const std::string& text);

  RegistryRoot registry_;
  Locale locale_;
  SessionView& view_;
  ListWatch watch_;
  ReadAgainQuestion readAgain_;
  ChannelEditor editor_;
  ArrowHold hold_;
  int selected_ = -1;
  // The state of the row last selected, when it was, for the arrow buttons.
  CommandState arrows_;
  // The session selects the row a command moved to: no selection of the user's.
  bool selecting_ = false;
  std::string findText_;
};

}  // namespace channels
