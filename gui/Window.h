#pragma once

#include "gui/GdiObject.h"

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace gui {

class Control;
class Timer;

// The sizes and frame of a top-level window.
struct WindowArgs {
  enum class Frame { Sizeable, Dialog };

  std::string caption;
  Frame frame = Frame::Dialog;
  // Outside size for a sizeable frame, client size for a dialog frame, in pixels at 96 DPI.
  int width = 0;
  int height = 0;
  HWND owner = nullptr;
  // Closing the main window ends the message loop.
  bool isMain = false;

  // A dialog frame around a client area of the given size, owned by another window.
  static WindowArgs Dialog(std::string caption, int clientWidth, int clientHeight, HWND owner) {
    return WindowArgs{std::move(caption), Frame::Dialog, clientWidth, clientHeight, owner, false};
  }
};

// The outside size that gives a window the client area: its frame, which follows the system's
// metrics at the window's DPI, is measured rather than worked out from them.
SIZE OutsideSizeFor(HWND window, SIZE client);

// A top-level window of the program: the main window or one of its dialogs.
//
// Its window class runs the dialog manager's default procedure, so Tab, mnemonics, Enter and
// Escape work as in a dialog box, without a dialog template. Child controls and timers attach
// themselves to it; the window routes their notifications back to them and keeps the anchored
// ones in place when it is resized. While a box or dialog of the program disables it, and while
// a menu of the program is open, none of its commands runs, whoever sends its controls clicks
// or keys. It knows the DPI it is shown at: its frame, its controls and their fonts and
// pictures are scaled from the design units of the layout (pixels at 96 DPI), and scaled
// again when a move to a monitor of another DPI changes it. Every message is handled inside a
// catch-all boundary that hands failures to the application's report: an exception must never
// unwind into user32.
class Window {
 public:
  explicit Window(const WindowArgs& args);
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  HWND Handle() const { return hwnd_; }
  HFONT ControlFont() const { return font_.Get(); }
  UINT Dpi() const { return dpi_; }
  // Design units in pixels at the window's DPI.
  int Scale(int designUnits) const;

  // Shows the window, centred on the screen the first time and where it was left afterwards,
  // with the focus on the control that had it when the window was last hidden, or else on the
  // first control in tab order.
  void Show();
  void Hide();
  // Asks the window to close, as its title-bar close box does.
  void Close();
  bool IsVisible() const;
  bool IsEnabled() const;
  void SetEnabled(bool enabled);
  // Whether the window's commands run now: not while a box or dialog of the program disables
  // the window, nor while a menu of the program is open, whoever presses its controls.
  bool TakesCommands() const;

  // The window behind a handle of this class, or null for any other window.
  static Window* FromHandle(HWND hwnd);

  // A look at each message for this window or its controls before the dialog manager takes
  // keys for navigation; returns true when the message was handled.
  virtual bool PreTranslateMessage(MSG& message);

  // Reports the exception being handled, once this window has stopped everything that would
  // repeat the failing message while the report is shown: its timers, its controls' drags, the
  // mouse capture. Call only from a catch block.
  void ReportCurrentException();

 protected:
  // Where the focus goes when the control that had it is disabled; the default is the next
  // control in tab order, as in a dialog box.
  virtual HWND NextFocusAfter(const Control& disabled);

  // The user cannot make the client area smaller than this, in pixels at 96 DPI.
  void SetMinimumClientSize(SIZE size) { minimumClient_ = size; }
  // The client area the window was made with, in pixels at 96 DPI.
  SIZE DesignClientSize() const;

  // Every way of closing the window ends here. The default hides the window; the main window
  // is destroyed instead.
  virtual void OnClose();

  // A failure ended what one of the window's handlers did: the window stops what it had under
  // way and shows its state as it is now, before the report. Its timers are stopped already.
  virtual void OnFailure();

  // A command of the window's own: a menu item or key it chose, or a button of its with no
  // click handler of its own (by the button's control id). The default runs nothing.
  virtual void OnCommand(WORD id);

  // Another window, of this program or another, became the active one: the keys and the
  // mouse go there from now on.
  virtual void OnDeactivate();

  // Enter and Escape that no control takes. Enter presses the focused button, if any; Escape
  // does nothing.
  virtual void OnEnterKey();
  virtual void OnEscapeKey();

 private:
  friend class Control;
  friend class Timer;

  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  Control* ControlFor(HWND hwnd) const;
  void FocusAfterDisabling(const Control& disabled);
  void Resize(int clientWidth, int clientHeight);
  void LimitTracking(MINMAXINFO& limits) const;
  void CentreOnMonitor();
  SIZE AnchorGrowth(int clientWidth, int clientHeight) const;
  void ChangeDpi(UINT dpi, const RECT& suggested);
  void PressFocusedButton();
  void Attach(Control& control);
  void Detach(Control& control);
  void Attach(Timer& timer);
  void Detach(Timer& timer);
  UINT_PTR NextTimerId();
  int NextControlId();

  HWND hwnd_ = nullptr;
  bool isMain_;
  bool shownBefore_ = false;
  HWND savedFocus_ = nullptr;
  UINT dpi_;
  // The client area when the controls were placed, at the DPI it was measured at: anchored
  // controls keep their distances to its edges.
  SIZE createdClient_ = {0, 0};
  SIZE minimumClient_ = {0, 0};
  UINT createdDpi_;
  UINT_PTR lastTimerId_ = 0;
  // Control ids start above IDOK and IDCANCEL, which the dialog manager sends for Enter and
  // Escape when no button takes them.
  int lastControlId_ = 100;
  Font font_;
  std::vector<Control*> controls_;
  std::vector<Timer*> timers_;
};

}  // namespace gui
