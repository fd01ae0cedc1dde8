#pragma once

#include "channels/ChannelEditor.h"
#include "channels/ChannelTable.h"
#include "channels/FindName.h"
#include "channels/ChannelWindow.h"
#include "channels/KeyWatch.h"
#include "channels/ListWatch.h"
#include "channels/ReadAgainQuestion.h"
#include "channels/TunerStore.h"
#include "gui/Accelerators.h"
#include "gui/Application.h"
#include "gui/Controls.h"
#include "gui/ListView.h"
#include "gui/Picture.h"
#include "gui/Timer.h"
#include "gui/Window.h"
#include "ui/ArrowHold.h"
#include "ui/MainCommands.h"

#include <cstdint>
#include <vector>
#include <string>

// The main window: the registry path, the channel list and the commands on it.
//
// The window shows what the channel editor says: every command goes to the editor, and the
// window paints the rows it touched, selects the row it names and enables Save while the list
// is unsaved. What is the window's own is the input: how the list's selection and focus mark
// follow a command, and a hold of the arrows, which the hold (ArrowHold) is told of. Its
// commands, with their menu items and keys, are the table of MainCommands.h; every one of
// them runs through RunCommand, and the window shows their states from the editor's after
// each.
class TMain final : public gui::Window,
                    public gui::EventSource,
                    private channels::ChannelWindow,
                    private ArrowHold::Mover {
 public:
  // Reads and saves go to the registry under the given root (HKEY_LOCAL_MACHINE), which the
  // watch tells of changes by other programs.
  TMain(channels::ChannelTable& table, channels::RegistryRoot registry, channels::KeyWatch& watch);
  ~TMain() override;

  const channels::ChannelEditor& Editor() const { return editor_; }

  void ReadBClick();
  void SaveBClick();
  void ExitBClick();
  void AboutBClick();
  void CHlistSelectItem(int row, bool selected);
  void CHlistDblClick();
  // A row dragged to another place: one step of the history, as that many single moves.
  void CHlistDrop(int fromRow, int toRow);
  // The list's menu for a row (-1 for none) at a point of the screen.
  void CHlistContextMenu(int row, POINT screen);
  // OK in the properties dialog, for the selected row.
  void EditFConfirmed(const std::string& name, channels::ChannelFlags flags);

  // Move the selected channel one place, with its name and data string.
  void MoveChannelUp();
  void MoveChannelDown();

  // Jumps of the selected channel to either end of the list, as that many single moves.
  void MoveToTop();
  void MoveToBottom();
  // Asks for the number the selected channel should get, and moves it there.
  void MoveToChannelNumber();
  void MoveToFChosen(std::int32_t channel);
  // Sorts the channels from the selected row to the last by name.
  void SortByName();
  // Puts the whole list on the clipboard as text.
  void CopyList();
  // Puts the channels in the order of the names in the clipboard's text, one line each.
  void PasteOrder();
  // Asks for a part of a channel name and selects the next row whose name holds it.
  void FindChannel();
  // Go to the next and the previous row whose name holds the text last looked for.
  void FindNext();
  void FindPrevious();
  // Turn the listed and the preview flag of the selected channel over.
  void TurnListedOver();
  void TurnPreviewOver();
  // Asks how to set the flags of the channels from the selected row to the last, and sets them.
  void FlagsFromHereDown();
  void FlagsFChosen(channels::FlagsChoice choice);
  // Take back and make again one user gesture at a time, back to the last Read.
  void Undo();
  void Redo();

  // Ends a hold under way, runs the command if it is enabled now, then shows the states of the
  // commands.
  void RunCommand(const MainCommand& command);
  // What decides which commands are enabled now.
  CommandState CurrentCommandState() const;

  // The keys of the main window, wherever the focus is in it.
  bool PreTranslateMessage(MSG& message) override;

  // The registry's notice of changes to the lists read or saved: another program changed the
  // list at the path the box shows, and the user is asked, as soon as they are free to answer,
  // whether to read it again, once nothing is unsaved (see ReadAgainQuestion).
  std::vector<HANDLE> Events() const override;
  void OnEventSet() override;
  // Tries again to ask, while the user was busy when the list changed.
  void changedtTimer();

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
  gui::Timer changedt;

 private:
  HWND NextFocusAfter(const gui::Control& disabled) override;
  void OnFailure() override;
  void OnCommand(WORD id) override;
  bool TakeCommandKey(MSG& message);
  bool IsHeldCheckItemKey(const MSG& message) const;

  // What reading and saving need of this window while they walk the keys.
  void ShowMessage(channels::MessageKind kind, const std::string& text) override;
  void DisableSave() override;

  // What a hold of the arrows moves.
  bool CanMove(int step) const override;
  void MoveSelected(int step) override;

  bool SaveList();
  void AskToReadAgainWhenFree();
  void AskToReadAgainLater();
  bool IsFreeToAnswer() const;
  void ShowReadRows();
  void MoveSelectedTo(int to);
  void ShowChange(const channels::EditShown& shown, bool withFocusMark = true);
  void TurnSelectedFlagOver(channels::Flag flag);
  void FindAgain(channels::FindDirection direction);
  bool FindRow(channels::FindDirection direction, const std::string& text);
  void Warn(const std::string& text);
  void ShowCommandStates();
  std::string RowText(int row, int column) const;

  channels::ListWatch watch_;
  channels::ReadAgainQuestion readAgain_;
  channels::ChannelEditor editor_;
  channels::RegistryRoot registry_;
  channels::KeyWatch& keyWatch_;
  // The keys of the commands, by where the focus is.
  gui::Accelerators listKeys_;
  gui::Accelerators pathBoxKeys_;
  gui::Accelerators otherKeys_;
  // What the user last looked for in the names.
  std::string findText_;
  // The window selects the row a command moved to: that is no new selection of the user's.
  bool selectingMovedRow_ = false;

 public:
  // The held arrow button or Alt+arrow under way, if any.
  ArrowHold hold;
};

// The program's one main window.
extern TMain* Main;
