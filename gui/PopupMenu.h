#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace gui {

// An item of a menu; id 0 is a separator.
struct MenuItem {
  int id = 0;
  std::string text;  // "&Name\tShortcut"
  bool enabled = true;
  bool checked = false;
};

// Shows a context menu at a point of the screen and returns the id of the item the user
// chose, or 0 when the menu was dismissed.
int ShowPopupMenu(HWND owner, POINT screen, const std::vector<MenuItem>& items);

}  // namespace gui
