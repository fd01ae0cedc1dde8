#pragma once

#include "gui/Window.h"

namespace gui {

// A dialog shown without a modal loop: the window that opens it takes no input until the
// dialog closes, by whatever way, and then gets its input back from this base, so that no
// dialog can leave it disabled. Closing only hides the dialog; it is reused at the next
// opening. The dialog knows nothing of its opener but that it is a window to disable and
// enable again.
class Dialog : public Window {
 public:
  using Window::Window;

 protected:
  void OpenOver(Window& opener) {
    opener_ = &opener;
    opener.SetEnabled(false);
    Show();
  }

 private:
  Window* opener_ = nullptr;

  // Every way of closing ends here: the dialog's buttons, its close box and its system menu.
  // The opener is enabled before the dialog hides, so that the system activates it rather
  // than another program's window.
  void OnClose() final {
    if (opener_ != nullptr) {
      opener_->SetEnabled(true);
    }
    Window::OnClose();
  }
};

}  // namespace gui
