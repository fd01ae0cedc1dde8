#include "ui/MainCommands.h"

#include "ui/Unit1.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr CommandKey Key(WORD key, unsigned places = Anywhere) {
  return {0, key, places};
}
constexpr CommandKey Ctrl(WORD key, unsigned places = Anywhere) {
  return {FCONTROL, key, places};
}
constexpr CommandKey CtrlShift(WORD key, unsigned places = Anywhere) {
  return {FCONTROL | FSHIFT, key, places};
}
constexpr CommandKey Shift(WORD key, unsigned places = Anywhere) {
  return {FSHIFT, key, places};
}
constexpr CommandKey Alt(WORD key, unsigned places = Anywhere) {
  return {FALT, key, places};
}

// The button a command belongs to, whatever kind of button it is.
template <auto button>
gui::Control& ButtonOf(TMain& window) {
  return window.*button;
}

constexpr MainCommand Commands[] = {
    {ReadCommand, &TMain::ReadBClick, EnabledWhen::Always, &ButtonOf<&TMain::ReadB>, nullptr, false,
     {Key(VK_RETURN, InPathBox)}},
    {SaveCommand, &TMain::SaveBClick, EnabledWhen::Unsaved, &ButtonOf<&TMain::SaveB>},
    {ExitCommand, &TMain::ExitBClick, EnabledWhen::Always, &ButtonOf<&TMain::ExitB>},
    {AboutCommand, &TMain::AboutBClick, EnabledWhen::Always, &ButtonOf<&TMain::AboutB>},
    {MoveToTopCommand, &TMain::MoveToTop, EnabledWhen::NotFirst, nullptr, "Move to &top", false,
     {Alt(VK_HOME)}},
    {MoveToBottomCommand, &TMain::MoveToBottom, EnabledWhen::NotLast, nullptr,
     "Move to &bottom", false, {Alt(VK_END)}},
    {MoveToNumberCommand, &TMain::MoveToChannelNumber, EnabledWhen::Selected, nullptr,
     "&Move to...", false, {Ctrl('G')}},
    {SortCommand, &TMain::SortByName, EnabledWhen::NotLast, nullptr,
     "&Sort by name from here down"},
    {PropertiesCommand, &TMain::CHlistDblClick, EnabledWhen::Selected, nullptr, "&Properties...",
     true, {Key(VK_RETURN, InList), Alt(VK_RETURN, InList), Key(VK_F2, InList)}},
    // Space turns the listed flag over as it turns a check box over. F8 for the preview flag,
    // whose value in the flags digit is 8: neither the list nor the usual keys of Windows
    // programs give it a meaning.
    {ListedCommand, &TMain::TurnListedOver, EnabledWhen::SelectedHasFlags, nullptr, "&Listed",
     false, {Key(VK_SPACE, InList)}, CheckedWhen::Listed},
    {PreviewCommand, &TMain::TurnPreviewOver, EnabledWhen::SelectedHasFlags, nullptr,
     "Pre&view", false, {Key(VK_F8, InList)}, CheckedWhen::Previewed},
    {FlagsFromHereCommand, &TMain::FlagsFromHereDown, EnabledWhen::Selected, nullptr,
     "Flags from &here down..."},
    {UndoCommand, &TMain::Undo, EnabledWhen::CanUndo, nullptr, "&Undo", true,
     {Ctrl('Z', NotInPathBox)}},
    {RedoCommand, &TMain::Redo, EnabledWhen::CanRedo, nullptr, "&Redo", false,
     {Ctrl('Y', NotInPathBox), CtrlShift('Z', NotInPathBox)}},
    {CopyCommand, &TMain::CopyList, EnabledWhen::HasRows, nullptr, "&Copy list", true,
     {Ctrl('C', InList)}},
    {PasteCommand, &TMain::PasteOrder, EnabledWhen::HasRows, nullptr, "Paste &order", false,
     {Ctrl('V', InList)}},
    {FindCommand, &TMain::FindChannel, EnabledWhen::HasRows, nullptr, "&Find...", true,
     {Ctrl('F')}},
    {FindNextCommand, &TMain::FindNext, EnabledWhen::HasRows, nullptr, nullptr, false,
     {Key(VK_F3)}},
    {FindPreviousCommand, &TMain::FindPrevious, EnabledWhen::HasRows, nullptr, nullptr, false,
     {Shift(VK_F3)}},
};

// The keys a menu names by a word rather than by their character.
const char* KeyName(WORD key) {
  switch (key) {
    case VK_RETURN:
      return "Enter";
    case VK_HOME:
      return "Home";
    case VK_END:
      return "End";
    case VK_F2:
      return "F2";
    case VK_F3:
      return "F3";
    case VK_F8:
      return "F8";
    case VK_SPACE:
      return "Space";
    case VK_ESCAPE:
      return "Esc";
    case VK_DELETE:
      return "Del";
    default:
      return nullptr;
  }
}

}  // namespace

std::span<const MainCommand> MainCommands() {
  return Commands;
}

const MainCommand* CommandOfId(TMain& window, WORD id) {
  const auto found = std::find_if(std::begin(Commands), std::end(Commands),
                                  [&window, id](const MainCommand& command) {
                                    return command.id == id ||
                                           (command.button != nullptr &&
                                            command.button(window).Id() == id);
                                  });
  return found != std::end(Commands) ? found : nullptr;
}

bool IsCommandEnabled(const MainCommand& command, const CommandState& state) {
  const bool selected = state.selectedRow >= 0 && state.selectedRow < state.rowCount;
  switch (command.enabled) {
    case EnabledWhen::Always:
      return true;
    case EnabledWhen::Unsaved:
      return state.unsaved;
    case EnabledWhen::Selected:
      return selected;
    case EnabledWhen::NotFirst:
      return selected && state.selectedRow > 0;
    case EnabledWhen::NotLast:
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
  return false;
}

bool IsCommandChecked(const MainCommand& command, const CommandState& state) {
  switch (command.checked) {
    case CheckedWhen::Never:
      return false;
    case CheckedWhen::Previewed:
      return state.selectedPreview;
    case CheckedWhen::Listed:
      return state.selectedListed;
  }
  return false;
}

std::vector<ACCEL> CommandKeysIn(KeyPlace place) {
  std::vector<ACCEL> keys;
  for (const MainCommand& command : Commands) {
    for (const CommandKey& key : command.keys) {
      if (key.key != 0 && (key.places & place) != 0) {
        keys.push_back({static_cast<BYTE>(FVIRTKEY | key.modifiers), key.key, command.id});
      }
    }
  }
  return keys;
}

bool TurnsACheckItemOver(KeyPlace place, BYTE modifiers, WORD key) {
  return std::any_of(std::begin(Commands), std::end(Commands), [&](const MainCommand& command) {
    return command.checked != CheckedWhen::Never &&
           std::any_of(command.keys.begin(), command.keys.end(), [&](const CommandKey& own) {
             return own.key == key && own.modifiers == modifiers && (own.places & place) != 0;
           });
  });
}

std::string KeyText(const CommandKey& key) {
  std::string text;
  if (key.modifiers & FCONTROL) {
    text += "Ctrl+";
  }
  if (key.modifiers & FSHIFT) {
    text += "Shift+";
  }
  if (key.modifiers & FALT) {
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

std::string MenuItemText(const MainCommand& command) {
  std::string text = command.menuText;
  if (command.keys[0].key != 0) {
    text += '\t';
    text += KeyText(command.keys[0]);
  }
  return text;
}
