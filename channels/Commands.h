#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace channels {

class Session;

// The commands of a working session: one entry each, with the operation of the session that
// runs it, when it can run, its item in the list's menu and its keys. The menu, the key texts
// it shows, the keys the window takes and whether each command is enabled all come from this
// one table.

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

// Keys as the system numbers them (its virtual-key codes), which the window hands on as they
// come; a letter or digit key is its character in upper case.
namespace key {
inline constexpr std::uint16_t Enter = 0x0D;
inline constexpr std::uint16_t Escape = 0x1B;
inline constexpr std::uint16_t Space = 0x20;
inline constexpr std::uint16_t End = 0x23;
inline constexpr std::uint16_t Home = 0x24;
inline constexpr std::uint16_t Up = 0x26;
inline constexpr std::uint16_t Down = 0x28;
inline constexpr std::uint16_t Delete = 0x2E;
inline constexpr std::uint16_t F2 = 0x71;
inline constexpr std::uint16_t F3 = 0x72;
inline constexpr std::uint16_t F8 = 0x77;
}  // namespace key

// The keys held with a key, any together.
enum KeyModifier : std::uint8_t {
  NoModifier = 0,
  CtrlKey = 1,
  ShiftKey = 2,
  AltKey = 4,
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
  std::uint8_t modifiers = NoModifier;
  std::uint16_t key = 0;  // none for 0
  unsigned places = Anywhere;
};

// Above the control ids, which start at 101 and stay few, and IDOK and IDCANCEL: the window
// passes a command's id to the system as the id of its menu item and keys.
enum CommandId : std::uint16_t {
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
  ReadInOrderCommand,
};

// The buttons of the window that run commands.
enum class CommandButton { None, Read, Save, Exit, About };

struct Command {
  CommandId id;
  void (Session::*run)();
  EnabledWhen enabled;
  CommandButton button = CommandButton::None;
  // Its item in the list's menu, "&Name"; none for a command the menu does not offer.
  const char* menuText = nullptr;
  bool separatorBefore = false;
  // The first key is the one the menu shows.
  std::array<CommandKey, 3> keys = {};
  CheckedWhen checked = CheckedWhen::Never;
};

// The table, in the order of the list's menu.
std::span<const Command> Commands();

// The command with the id, or null for none.
const Command* CommandOf(unsigned id);

bool IsEnabledIn(EnabledWhen enabled, const CommandState& state);
bool IsCommandEnabled(const Command& command, const CommandState& state);
bool IsCommandChecked(const Command& command, const CommandState& state);

// Whether the key, with the modifiers held, turns a check item over with the focus in the
// place.
bool TurnsACheckItemOver(KeyPlace place, std::uint8_t modifiers, std::uint16_t key);

// "Ctrl+Shift+Z", as a menu shows a key.
std::string KeyText(const CommandKey& key);

// The menu item's text with its key: "&Undo\tCtrl+Z".
std::string MenuItemText(const Command& command);

}  // namespace channels
