#pragma once

#include "gui/Window.h"

namespace gui {

// A dialog shown without a modal loop: the window that opens it takes no input until the
// dialog's close handler, which every way of closing reaches, enables it again. Closing only
// hides the dialog; it is reused at the next opening. The dialog knows nothing of its opener
// but that it is a window to disable and enable again.
class Dialog : public Window {
 public:
  using Window::Window;

  // Runs for every way of closing: the dialog's buttons, its close box and its system menu.
  virtual void FormClose() = 0;

 protected:
  void OpenOver(Window& opener) {
    opener_ = &opener;
    opener.SetEnabled(false);
    Show();
  }

  // Gives the window that opened the dialog its input back.
  void EnableOpener() {
    if (opener_ != nullptr) {
      opener_->SetEnabled(true);
    }
  }

 private:
  Window* opener_ = nullptr;

  void OnClose() final {
    FormClose();
    Window::OnClose();
  }
};

}  // namespace gui
