#pragma once

#include "gui/Window.h"

namespace gui {

// A dialog shown without a modal loop: the window that opens it takes no input until the
// dialog's close handler, which every way of closing reaches, enables it again. Closing only
// hides the dialog; it is reused at the next opening.
class Dialog : public Window {
 public:
  using Window::Window;

  // Runs for every way of closing: the dialog's buttons, its close box and its system menu.
  virtual void FormClose() = 0;

 protected:
  void OpenOver(Window& opener) {
    opener.SetEnabled(false);
    Show();
  }

 private:
  void OnClose() final {
    FormClose();
    Window::OnClose();
  }
};

}  // namespace gui
