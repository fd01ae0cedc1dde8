#pragma once

#include <windows.h>

#include <array>
#include <span>
#include <string>
#include <vector>

class TMain;
namespace gui {
class Control;
}

// The main window's commands: one entry each, with the handler that runs it, its place in
// the list's menu, its keys and when it can run. The menu, the key texts it shows, the keys
// the window takes and whether each command is enabled all come from this one table.

// What decides whether a command can run.
struct CommandState {
  int selectedRow = -1;
  int rowCount = 0;
  bool unsaved = false;
  bool canUndo = false;
  bool canRedo = false;
  // The flags of the selected row's channel, if it has a flags digit.
  bool selectedHasFlags = false;
  bool selectedPreview = false;
  bool selectedListed = false;
};

enum class EnabledWhen {
  Always,
  Unsaved,     // the list differs from what the registry holds
  Selected,    // a row is selected
  NotFirst,    // a row is selected, and it is not the first
  NotLast,     // a row is selected, and it is not the last
  CanUndo,
  CanRedo,
  HasRows,
  SelectedHasFlags,  // a row is selected, and its channel has a flags digit
};

// Which flag of the selected channel a menu item's check mark shows, if any.
enum class CheckedWhen {
  Never,
  Previewed,
  Listed,
};

// Where the keyboard focus must be for a key to run its command, so that a text box keeps
// the keys it edits with.
enum KeyPlace : unsigned {
  InList = 1,
  InPathBox = 2,
  OnOtherControls = 4,
  NotInPathBox = InList | OnOtherControls,
  Anywhere = InList | InPathBox | OnOtherControls,
};

struct CommandKey {
  BYTE modifiers = 0;  // FCONTROL, FSHIFT and FALT
  WORD key = 0;        // a virtual key; 0 for no key
  unsigned places = Anywhere;
};

// Above the control ids, which start at 101 and stay few, and IDOK and IDCANCEL.
enum MainCommandId : WORD {
  ReadCommand = 1001,
  SaveCommand,
  ExitCommand,
  AboutCommand,
  MoveToTopCommand,
  MoveToBottomCommand,
  MoveToNumberCommand,
  SortCommand,
  PropertiesCommand,
  UndoCommand,
  RedoCommand,
  CopyCommand,
  PasteCommand,
  FindCommand,
  FindNextCommand,
  FindPreviousCommand,
  ListedCommand,
  PreviewCommand,
  FlagsFromHereCommand,
};

struct MainCommand {
  MainCommandId id;
  void (TMain::*handler)();
  EnabledWhen enabled;
  // The button that runs the command, if any.
  gui::Control& (*button)(TMain& window) = nullptr;
  // Its item in the list's menu, "&Name"; none for a command the menu does not offer.
  const char* menuText = nullptr;
  bool separatorBefore = false;
  // The first key is the one the menu shows.
  std::array<CommandKey, 3> keys = {};
  CheckedWhen checked = CheckedWhen::Never;
};

// The table, in the order of the list's menu.
std::span<const MainCommand> MainCommands();

// The command with the id, or the command of the button with that control id; null for none.
const MainCommand* CommandOfId(TMain& window, WORD id);

bool IsCommandEnabled(const MainCommand& command, const CommandState& state);
bool IsCommandChecked(const MainCommand& command, const CommandState& state);

// The keys that run commands while the focus is in the place, for an accelerator table.
std::vector<ACCEL> CommandKeysIn(KeyPlace place);

// Whether the key, with the modifiers held, turns a check item over with the focus in the
// place.
bool TurnsACheckItemOver(KeyPlace place, BYTE modifiers, WORD key);

// "Ctrl+Shift+Z", as a menu shows a key.
std::string KeyText(const CommandKey& key);

// The menu item's text with its key: "&Undo\tCtrl+Z".
std::string MenuItemText(const MainCommand& command);
