#pragma once

#include <windows.h>

namespace winetest {

// Notes whether the thread went into menu mode while it lasts, and leaves it again: a menu
// runs a loop of its own that would otherwise wait for more input.
class MenuWatch {
 public:
  MenuWatch() : timer_(SetTimer(nullptr, 0, 10, &Check)) { seen_ = false; }
  ~MenuWatch() { KillTimer(nullptr, timer_); }
  MenuWatch(const MenuWatch&) = delete;
  MenuWatch& operator=(const MenuWatch&) = delete;

  static bool Seen() { return seen_; }

 private:
  static void CALLBACK Check(HWND, UINT, UINT_PTR, DWORD) {
    GUITHREADINFO thread = {};
    thread.cbSize = sizeof thread;
    GetGUIThreadInfo(GetCurrentThreadId(), &thread);
    if ((thread.flags & GUI_INMENUMODE) != 0) {
      seen_ = true;
      EndMenu();
    }
  }

  inline static bool seen_ = false;
  UINT_PTR timer_;
};

}  // namespace winetest
