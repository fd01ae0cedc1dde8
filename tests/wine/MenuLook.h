#pragma once

#include "tests/wine/WineTestSupport.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace winetest {

// A menu as it stood when it opened: its items' texts, whether each was enabled and checked,
// and where it showed. The menu is then dismissed, or an item chosen by its key. Whatever menu
// mode the thread is in after half a second without a menu shown is ended too, so that a key
// that opens no menu fails its test instead of leaving it in the system's menu loop.
class MenuLook {
 public:
  struct Item {
    std::string text;
    bool enabled;
    bool checked;
  };

  explicit MenuLook(WORD choose = 0) : timer_(SetTimer(nullptr, 0, 20, &Look)) {
    items_.clear();
    bounds_ = {};
    choose_ = choose;
    ticks_ = 0;
  }
  ~MenuLook() { KillTimer(nullptr, timer_); }
  MenuLook(const MenuLook&) = delete;
  MenuLook& operator=(const MenuLook&) = delete;

  static const std::vector<Item>& Items() { return items_; }
  static RECT Bounds() { return bounds_; }
  static bool Enabled(const std::string& text) { return Find(text).enabled; }
  static bool Checked(const std::string& text) { return Find(text).checked; }

 private:
  static void CALLBACK Look(HWND, UINT, UINT_PTR, DWORD) {
    HWND window = FindWindowA("#32768", nullptr);
    if (!items_.empty()) {
      return;
    }
    if (window == nullptr || !IsWindowVisible(window)) {
      if (++ticks_ > 25) {
        EndMenu();
      }
      return;
    }
    auto menu = reinterpret_cast<HMENU>(SendMessageA(window, MN_GETHMENU, 0, 0));
    for (int item = 0; item < GetMenuItemCount(menu); ++item) {
      char text[128] = {};
      GetMenuStringA(menu, static_cast<UINT>(item), text, sizeof text, MF_BYPOSITION);
      const UINT state = GetMenuState(menu, static_cast<UINT>(item), MF_BYPOSITION);
      if ((state & MF_SEPARATOR) == 0) {
        items_.push_back({text, (state & (MF_GRAYED | MF_DISABLED)) == 0,
                          (state & MF_CHECKED) != 0});
      }
    }
    GetWindowRect(window, &bounds_);
    if (choose_ != 0) {
      // Sent without pumping: this timer runs inside the menu's own loop, which must take the
      // key itself, or the key goes to the window with the focus and the menu stays open.
      INPUT key[2] = {};
      key[0].type = INPUT_KEYBOARD;
      key[0].ki.wVk = choose_;
      key[1] = key[0];
      key[1].ki.dwFlags = KEYEVENTF_KEYUP;
      SendInput(2, key, sizeof(INPUT));
    } else {
      EndMenu();
    }
  }

  static Item Find(const std::string& text) {
    for (const Item& item : items_) {
      if (item.text == text) {
        return item;
      }
    }
    ADD_FAILURE() << "the menu has no item \"" << text << '"';
    return {};
  }

  inline static std::vector<Item> items_;
  inline static RECT bounds_;
  inline static WORD choose_ = 0;
  inline static int ticks_ = 0;
  UINT_PTR timer_;
};

}  // namespace winetest
