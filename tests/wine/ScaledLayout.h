#pragma once

// Checks of a window's layout at the DPI it is shown at: where its controls sit against the
// design (pixels at 96 DPI) scaled, which fonts they have, that their texts fit and that none
// overlaps another.

#include <windows.h>

#include <string>
#include <vector>

namespace winetest {

// The DPI the test's prefix gives the display, from CORVANE_TEST_DPI (96 when unset).
UINT ExpectedDpi();

// A control's bounds in its parent's client area.
RECT BoundsInParent(HWND control);

// A designed place: left, top, width and height in pixels at 96 DPI.
struct DesignedPlace {
  const char* name;
  HWND control;
  int left;
  int top;
  int width;
  int height;
};

// Each edge sits at its designed place times dpi / 96, within a pixel of rounding.
void ExpectScaledPlaces(const std::vector<DesignedPlace>& places, UINT dpi);
// The top-left corner only, for controls that size themselves to their text.
void ExpectScaledCorner(const char* name, HWND control, int left, int top, UINT dpi);

// The face and the height in pixels of the font a control draws its text with.
struct FontSeen {
  std::string face;
  int height = 0;
};
FontSeen FontOf(HWND control);
// The font of a text designed in MS Sans Serif of the height given in pixels at 96 DPI: that
// font itself at 96 DPI, and elsewhere Tahoma, which scales, at ten elevenths of the scaled
// height, for its wider letters.
void ExpectFont(const char* name, HWND control, int designHeight, UINT dpi);

// The text, mnemonics taken as the control draws them, fits where the control draws it.
void ExpectButtonTextFits(HWND button);
void ExpectCheckBoxTextFits(HWND checkBox);
void ExpectGroupCaptionFits(HWND groupBox);
void ExpectLabelTextFits(HWND label);
// A text that the control wraps at its width.
void ExpectWrappedTextFits(HWND label);
// A one-line box shows whole lines of its font; a multi-line one shows every line.
void ExpectEditLineFits(HWND edit);
void ExpectMemoLinesFit(HWND memo);

// Every child lies inside the window's client area (a check box up to the end of its text),
// and no two overlap, except a group box around the controls it frames.
void ExpectNoOverlapInside(HWND window);

}  // namespace winetest
