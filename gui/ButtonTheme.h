#pragma once

#include <windows.h>

namespace gui {

// What a self-drawn button needs of the system's visual style. Buttons draw through this
// interface, so a test can stand in for the style and see what would be drawn.
class ButtonTheme {
 public:
  virtual ~ButtonTheme() = default;

  // Whether a visual style draws the window's buttons; without one they are drawn the
  // classic way.
  virtual bool IsActiveFor(HWND window) const = 0;
  // Draws a part of a control class of the style (such as L"BUTTON", BP_PUSHBUTTON) in one
  // of its states.
  virtual void DrawBackground(HWND window, HDC dc, const wchar_t* classList, int part, int state,
                              const RECT& bounds) const = 0;
};

// The visual style of the system, through uxtheme.dll. The library is loaded when first
// needed, so the program still starts on a system that lacks it; there no style is active.
// Nor is one for a program on the common controls before version 6, whose other controls
// are drawn the classic way.
const ButtonTheme& SystemButtonTheme();

// The state of the style's push button (a PBS_ value) that shows a button's state: the
// owner-draw state flags and whether the mouse is over it.
int PushButtonThemeState(UINT itemState, bool hot);

}  // namespace gui
