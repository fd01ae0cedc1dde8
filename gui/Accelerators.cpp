/*
 * Owns a Win32 accelerator table, which stays null when there are no keys, and turns matching key
 * messages into window commands.
 */
#include "gui/Accelerators.h"

#include "gui/Failure.h"

namespace gui {

Accelerators::Accelerators(std::vector<ACCEL> keys)
    : table_(keys.empty() ? nullptr
                          : CreateAcceleratorTableA(keys.data(), static_cast<int>(keys.size()))) {
  if (!keys.empty() && table_ == nullptr) {
    throw Failure("Cannot create the keys of a window");
  }
}

Accelerators::~Accelerators() {
  if (table_ != nullptr) {
    DestroyAcceleratorTable(table_);
  }
}

// On true the message is already handled, and the message loop must not dispatch it too.
bool Accelerators::Translate(HWND window, MSG& message) const {
  return table_ != nullptr && TranslateAcceleratorA(window, table_, &message) != 0;
}

}  // namespace gui
