#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace gui {

enum class MessageDialogKind {
  Warning,       // "Warning", exclamation mark, OK
  Error,         // "Error", stop sign, OK
  Confirmation,  // "Confirm", question mark, Yes and No
};

enum class MessageDialogAnswer { Ok, Yes, No, None };

// Shows a modal message box centred on the screen over the owner and returns the answer. The
// text is shown whole, its lines broken at five eighths of the work area's width (inside a
// path too, if it must), and the box stays inside the work area of the owner's monitor.
// In the OK box Enter and Escape press OK; in the Yes/No box Enter answers Yes and Escape No.
// Closing the box by its title bar answers None.
MessageDialogAnswer ShowMessageDialog(HWND owner, MessageDialogKind kind,
                                      const std::string& text);

// A confirmation box as above with the buttons given, left to right, each as wide as the
// widest caption needs: Enter presses the first and Escape the last. The index of the button
// pressed, or -1 when the box was closed by its title bar.
int AskMessageDialog(HWND owner, const std::string& text, const std::vector<const char*>& buttons);

}  // namespace gui
