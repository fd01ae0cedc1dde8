#pragma once

#include <windows.h>

#include "gui/AccessibleName.h"

#include <string>
#include <utility>

namespace gui {

class Window;

// Which edges of its window a control keeps its distance to when the window is resized.
enum Anchor : unsigned {
  AnchorLeft = 1,
  AnchorTop = 2,
  AnchorRight = 4,
  AnchorBottom = 8,
};

// Where a control sits in its window's client area, in pixels at 96 DPI (the window scales
// them to its own), and what it shows.
struct ControlArgs {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::string text;
  unsigned anchors = AnchorLeft | AnchorTop;
  bool tabStop = false;
};

inline ControlArgs Place(int left, int top, int width, int height, std::string text = {},
                         bool tabStop = false, unsigned anchors = AnchorLeft | AnchorTop) {
  return ControlArgs{left, top, width, height, std::move(text), anchors, tabStop};
}

// A child control of a Window: the handle plus typed forwards. The window routes the
// control's notifications to it and moves it by its anchors. Tab order is creation order.
class Control {
 public:
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  HWND Handle() const { return hwnd_; }
  int Id() const;
  std::string Text() const;
  void SetText(const std::string& text);
  bool IsEnabled() const;
  void SetEnabled(bool enabled);
  void Focus();
  // The name a screen reader gives the control, for a control whose text does not name it
  // (a picture, a check box without a caption). The control's text and looks stay as they are.
  void SetAccessibleName(const std::string& name);

 protected:
  Control(Window& parent, const char* className, DWORD style, DWORD exStyle,
          const ControlArgs& args);

  Window& Parent() const { return parent_; }
  // Runs the parent window's command of this control's id.
  void RunParentCommand();
  void SetFont(HFONT font);
  // A screen reader asks the control for descriptions of its items (ItemDescriptionMessage).
  void DescribeItemsToScreenReaders();

  // The window's DPI has changed: the control takes the window's new font and its place at
  // that DPI, given how much the window has grown past its anchors. A control with a font
  // or picture of its own takes it at the new DPI as well.
  virtual void ApplyDpi(SIZE anchorGrowth);

  // Routes the control's own messages through OnOwnMessage first (classic subclassing, which
  // every Windows version since 95 has).
  void Subclass();
  // Returns true when the message was handled and result holds its answer.
  virtual bool OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  LRESULT CallOriginal(UINT message, WPARAM wParam, LPARAM lParam);

  // Notifications the parent window routes back to the control.
  virtual void OnCommand(WORD code);
  virtual LRESULT OnNotify(const NMHDR& header);
  virtual void OnDrawItem(const DRAWITEMSTRUCT& item);
  // Enter while the control has the focus and no default button takes it.
  virtual void OnEnterKey();
  // A failure is about to be reported: whatever the control does with the mouse or the keyboard
  // over several messages ends, so that the report's own message loop cannot go on with it.
  virtual void AbandonInput();

 private:
  friend class Window;

  static LRESULT CALLBACK SubclassProcedure(HWND hwnd, UINT message, WPARAM wParam,
                                            LPARAM lParam);
  // Where the control belongs at the window's DPI, its anchored edges moved on by the
  // window's growth.
  RECT BoundsAfterGrowth(SIZE anchorGrowth) const;

  Window& parent_;
  HWND hwnd_ = nullptr;
  RECT designBounds_;
  unsigned anchors_;
  WNDPROC original_ = nullptr;
  AccessibleTexts accessible_;
};

}  // namespace gui
