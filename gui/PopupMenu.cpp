#include "gui/PopupMenu.h"

#include "gui/Failure.h"

namespace gui {
namespace {

// Destroys the menu however the caller leaves.
class MenuHandle {
 public:
  MenuHandle() : menu_(CreatePopupMenu()) {
    if (menu_ == nullptr) {
      throw Failure("Cannot create a menu");
    }
  }
  ~MenuHandle() { DestroyMenu(menu_); }
  MenuHandle(const MenuHandle&) = delete;
  MenuHandle& operator=(const MenuHandle&) = delete;

  HMENU Get() const { return menu_; }

 private:
  HMENU menu_;
};

}  // namespace

int ShowPopupMenu(HWND owner, POINT screen, const std::vector<MenuItem>& items) {
  MenuHandle menu;
  for (const MenuItem& item : items) {
    if (item.id == 0) {
      AppendMenuA(menu.Get(), MF_SEPARATOR, 0, nullptr);
      continue;
    }
    const UINT state = (item.enabled ? MF_ENABLED : MF_GRAYED) | (item.checked ? MF_CHECKED : 0);
    AppendMenuA(menu.Get(), MF_STRING | state, static_cast<UINT_PTR>(item.id), item.text.c_str());
  }
  return static_cast<int>(TrackPopupMenu(menu.Get(),
                                         TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN,
                                         screen.x, screen.y, 0, owner, nullptr));
}

}  // namespace gui
