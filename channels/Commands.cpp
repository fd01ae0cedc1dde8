/*
 * Holds one constant table that ties each command id to a Session operation, its enabling
 * condition, its menu text and its keys, and answers questions about it. Lookups hand out pointers
 * or a span into that table, while the enabled and checked tests judge a command against a
 * CommandState the caller fills in. The text functions build what a menu shows from the same key
 * entries, so a changed key changes its caption too.
 */
#include "channels/Commands.h"

#include "channels/Session.h"

#include <algorithm>
#include <iterator>

namespace channels {
namespace {

// NoModifier is a demand, not a wildcard: TurnsACheckItemOver compares modifiers for equality, so
// a key built here does not match there while Ctrl is held.
constexpr CommandKey Key(std::uint16_t code, unsigned places = Anywhere) {
  return {NoModifier, code, places};
}
constexpr CommandKey Ctrl(std::uint16_t code, unsigned places = Anywhere) {
  return {CtrlKey, code, places};
}
// The two modifiers combine to the int 3, a constant that fits the 8-bit field, which is why the
// braces accept it without a cast.
constexpr CommandKey CtrlShift(std::uint16_t code, unsigned places = Anywhere) {
  return {CtrlKey | ShiftKey, code, places};
}
constexpr CommandKey Shift(std::uint16_t code, unsigned places = Anywhere) {
  return {ShiftKey, code, places};
}
constexpr CommandKey Alt(std::uint16_t code, unsigned places = Anywhere) {
  return {AltKey, code, places};
}

// Fields are filled by position, and those left out at the end take their defaults: no button, no
// menu text, no keys, no check mark. Where a command has several keys, their order matters, as the
// menu shows the first; the order of the entries is that of the menu.
constexpr Command Table[] = {
    {ReadCommand, &Session::Read, EnabledWhen::Always, CommandButton::Read, nullptr, false,
     {Key(key::Enter, InPathBox)}},
    {SaveCommand, &Session::Save, EnabledWhen::Unsaved, CommandButton::Save},
    {ExitCommand, &Session::Exit, EnabledWhen::Always, CommandButton::Exit},
    {AboutCommand, &Session::About, EnabledWhen::Always, CommandButton::About},
    {MoveToTopCommand, &Session::MoveToTop, EnabledWhen::NotFirst, CommandButton::None,
     "Move to &top", false, {Alt(key::Home)}},
    {MoveToBottomCommand, &Session::MoveToBottom, EnabledWhen::NotLast, CommandButton::None,
     "Move to &bottom", false, {Alt(key::End)}},
    {MoveToNumberCommand, &Session::MoveToNumber, EnabledWhen::Selected, CommandButton::None,
     "&Move to...", false, {Ctrl('G')}},
    {SortCommand, &Session::SortByName, EnabledWhen::NotLast, CommandButton::None,
     "&Sort by name from here down"},
    {PropertiesCommand, &Session::Properties, EnabledWhen::Selected, CommandButton::None,
     "&Properties...", true,
     {Key(key::Enter, InList), Alt(key::Enter, InList), Key(key::F2, InList)}},
    // Space turns the listed flag over as it turns a check box over. F8 for the preview flag,
    // whose value in the flags digit is 8: neither the list nor the usual keys of Windows
    // programs give it a meaning.
    {ListedCommand, &Session::TurnListedOver, EnabledWhen::SelectedHasFlags, CommandButton::None,
     "&Listed", false, {Key(key::Space, InList)}, CheckedWhen::Listed},
    {PreviewCommand, &Session::TurnPreviewOver, EnabledWhen::SelectedHasFlags,
     CommandButton::None, "Pre&view", false, {Key(key::F8, InList)}, CheckedWhen::Previewed},
    {FlagsFromHereCommand, &Session::FlagsFromHereDown, EnabledWhen::Selected,
     CommandButton::None, "Flags from &here down..."},
    {UndoCommand, &Session::Undo, EnabledWhen::CanUndo, CommandButton::None, "&Undo", true,
     {Ctrl('Z', NotInPathBox)}},
    {RedoCommand, &Session::Redo, EnabledWhen::CanRedo, CommandButton::None, "&Redo", false,
     {Ctrl('Y', NotInPathBox), CtrlShift('Z', NotInPathBox)}},
    {CopyCommand, &Session::CopyList, EnabledWhen::HasRows, CommandButton::None, "&Copy list",
     true, {Ctrl('C', InList)}},
    {PasteCommand, &Session::PasteOrder, EnabledWhen::HasRows, CommandButton::None,
     "Paste &order", false, {Ctrl('V', InList)}},
    // Ctrl+R beside Alt+R, which reads.
    {ReadInOrderCommand, &Session::ReadInThisOrder, EnabledWhen::HasRows, CommandButton::None,
     "Read &in this order", false, {Ctrl('R')}},
    {FindCommand, &Session::Find, EnabledWhen::HasRows, CommandButton::None, "&Find...", true,
     {Ctrl('F')}},
    {FindNextCommand, &Session::FindNext, EnabledWhen::HasRows, CommandButton::None, nullptr,
     false, {Key(key::F3)}},
    {FindPreviousCommand, &Session::FindPrevious, EnabledWhen::HasRows, CommandButton::None,
     nullptr, false, {Shift(key::F3)}},
};

// The keys a menu names by a word rather than by their character.
const char* KeyName(std::uint16_t code) {
  switch (code) {
    case key::Enter:
      return "Enter";
    case key::Home:
      return "Home";
    case key::End:
      return "End";
    case key::F2:
      return "F2";
    case key::F3:
      return "F3";
    case key::F8:
      return "F8";
    case key::Space:
      return "Space";
    case key::Escape:
      return "Esc";
    case key::Delete:
      return "Del";
    // Null makes KeyText print the code as a character, which suits letters and digits. Another
    // kind of key needs a case above before a menu shows it: Up, 0x26, would come out as "&".
    default:
      return nullptr;
  }
}

}  // namespace

// The table is constant and static, so the span stays valid for the whole run of the program.
std::span<const Command> Commands() {
  return Table;
}

const Command* CommandOf(unsigned id) {
  // The ids do not follow the table's order, so an index cannot be worked out from one:
  // ListedCommand is 1017 but stands tenth. Hence the search.
  const auto found = std::find_if(std::begin(Table), std::end(Table),
                                  [id](const Command& command) { return command.id == id; });
  return found != std::end(Table) ? found : nullptr;
}

bool IsEnabledIn(EnabledWhen enabled, const CommandState& state) {
  // Both ends are checked, so -1 and a row left over from a longer list count as no selection, and
  // an empty list never has one.
  const bool selected = state.selectedRow >= 0 && state.selectedRow < state.rowCount;
  switch (enabled) {
    case EnabledWhen::Always:
      return true;
    case EnabledWhen::Unsaved:
      return state.unsaved;
    case EnabledWhen::Selected:
      return selected;
    case EnabledWhen::NotFirst:
      return selected && state.selectedRow > 0;
    case EnabledWhen::NotLast:
      // With 5 rows, row 3 passes and row 4 does not. Sorting uses this condition too, since from
      // the last row down there is nothing to reorder.
      return selected && state.selectedRow < state.rowCount - 1;
    case EnabledWhen::CanUndo:
      return state.canUndo;
    case EnabledWhen::CanRedo:
      return state.canRedo;
    case EnabledWhen::HasRows:
      return state.rowCount > 0;
    case EnabledWhen::SelectedHasFlags:
      return selected && state.selectedHasFlags;
  }
  // Reached only by a value outside the enumeration; the switch has no default, so a compiler can
  // warn when a new condition lacks its case.
  return false;
}

bool IsCommandEnabled(const Command& command, const CommandState& state) {
  return IsEnabledIn(command.enabled, state);
}

bool IsCommandChecked(const Command& command, const CommandState& state) {
  switch (command.checked) {
    case CheckedWhen::Never:
      return false;
    case CheckedWhen::Previewed:
      // The flags are taken as the state gives them, without looking at selectedHasFlags; whoever
      // fills the state leaves them false for a channel without a flags digit.
      return state.selectedPreview;
    case CheckedWhen::Listed:
      return state.selectedListed;
  }
  return false;
}

bool TurnsACheckItemOver(KeyPlace place, std::uint8_t modifiers, std::uint16_t code) {
  return std::any_of(std::begin(Table), std::end(Table), [&](const Command& command) {
    return command.checked != CheckedWhen::Never &&
           std::any_of(command.keys.begin(), command.keys.end(), [&](const CommandKey& own) {
             // Places are bits, so one shared bit is enough, while key and modifiers must be
             // equal. Space in the list matches ListedCommand; in the path box it does not, as
             // InList & InPathBox is 0.
             return own.key == code && own.modifiers == modifiers && (own.places & place) != 0;
           });
  });
}

std::string KeyText(const CommandKey& key) {
  std::string text;
  if (key.modifiers & CtrlKey) {
    text += "Ctrl+";
  }
  if (key.modifiers & ShiftKey) {
    text += "Shift+";
  }
  if (key.modifiers & AltKey) {
    text += "Alt+";
  }
  const char* name = KeyName(key.key);
  if (name != nullptr) {
    text += name;
  } else {
    text += static_cast<char>(key.key);
  }
  return text;
}

std::string MenuItemText(const Command& command) {
  // The command must have a menu text: a std::string cannot be made from the null that commands
  // such as FindNextCommand carry.
  std::string text = command.menuText;
  // A first key of 0 means no keys, and the text stays without a tab, as for SortCommand. Redo
  // becomes "&Redo\tCtrl+Y"; its second key, Ctrl+Shift+Z, works without being shown.
  if (command.keys[0].key != 0) {
    text += '\t';
    text += KeyText(command.keys[0]);
  }
  return text;
}

}  // namespace channels
