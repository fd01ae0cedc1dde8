/*
 * Turns the command table's keys into accelerator entries for one place of the focus, and reads
 * the modifiers held now as the table's own flags.
 */
#include "ui/MainCommands.h"

#include <cstdint>
#include <utility>

namespace {

// The command table numbers its keys as the system does.
static_assert(channels::key::Enter == VK_RETURN && channels::key::Escape == VK_ESCAPE &&
              channels::key::Space == VK_SPACE && channels::key::End == VK_END &&
              channels::key::Home == VK_HOME && channels::key::Up == VK_UP &&
              channels::key::Down == VK_DOWN && channels::key::Delete == VK_DELETE &&
              channels::key::F2 == VK_F2 && channels::key::F3 == VK_F3 &&
              channels::key::F8 == VK_F8);

BYTE AcceleratorModifiers(std::uint8_t modifiers) {
  return static_cast<BYTE>(((modifiers & channels::CtrlKey) != 0 ? FCONTROL : 0) |
                           ((modifiers & channels::ShiftKey) != 0 ? FSHIFT : 0) |
                           ((modifiers & channels::AltKey) != 0 ? FALT : 0));
}

}  // namespace

std::vector<ACCEL> CommandKeysIn(channels::KeyPlace place) {
  std::vector<ACCEL> keys;
  for (const channels::Command& command : channels::Commands()) {
    for (const channels::CommandKey& key : command.keys) {
      // An entry whose key is 0 is skipped. The places are bits, so one key can go into the lists
      // of several places.
      if (key.key != 0 && (key.places & place) != 0) {
        // FVIRTKEY makes the system read the key as a virtual-key code, not a character: Ctrl with
        // F3 gives FVIRTKEY | FCONTROL and VK_F3.
        keys.push_back({static_cast<BYTE>(FVIRTKEY | AcceleratorModifiers(key.modifiers)),
                        key.key, command.id});
      }
    }
  }
  return keys;
}

std::uint8_t ModifiersHeld() {
  std::uint8_t modifiers = channels::NoModifier;
  for (const auto& [key, modifier] :
       {std::pair<int, channels::KeyModifier>{VK_CONTROL, channels::CtrlKey},
        {VK_SHIFT, channels::ShiftKey},
        {VK_MENU, channels::AltKey}}) {
    // The sign bit tells that the key is down; the low bit, its toggle state, does not count here.
    if (GetKeyState(key) < 0) {
      modifiers = static_cast<std::uint8_t>(modifiers | modifier);
    }
  }
  return modifiers;
}
