/*
 * Measures live Win32 controls and compares them with a layout designed at 96 DPI. The place
 * checks bring a control's bounds into its parent's client area and hold its edges against the
 * scaled design. The fit checks measure text in the control's own font, with DrawText or the
 * font's metrics, and compare that with the room the control has. Failures are non-fatal
 * expectations, so one call can report several of them. No state is kept between calls.
 */
#include "tests/wine/ScaledLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace winetest {
namespace {

// The result keeps its fraction so that only the control's own rounding counts against the
// tolerance: 13 units at 120 DPI give 16.25.
double Scaled(int designUnits, UINT dpi) {
  return designUnits * static_cast<double>(dpi) / 96.0;
}

void ExpectNear(const char* what, int designUnits, int actual, UINT dpi) {
  EXPECT_LE(std::fabs(actual - Scaled(designUnits, dpi)), 1.0)
      << what << " " << actual << " against " << designUnits << " designed at " << dpi << " DPI";
}

std::string TextOf(HWND control) {
  char text[4096] = {};
  GetWindowTextA(control, text, sizeof text);
  return text;
}

// The size DrawText gives the control's text in the control's font.
SIZE DrawnTextSize(HWND control, UINT format, int wrapWidth = 0) {
  const std::string text = TextOf(control);
  HDC dc = GetDC(control);
  // A DC from GetDC starts with the system font, so the control's font has to be selected before
  // measuring.
  HGDIOBJ previous =
      SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(control, WM_GETFONT, 0, 0)));
  // With DT_WORDBREAK the right edge is the width to wrap at. With DT_SINGLELINE it is replaced by
  // the text's width, so the default of 0 does no harm.
  RECT bounds = {0, 0, wrapWidth, 0};
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &bounds, DT_CALCRECT | format);
  SelectObject(dc, previous);
  ReleaseDC(control, dc);
  return {bounds.right, bounds.bottom};
}

int FontLineHeight(HWND control) {
  HDC dc = GetDC(control);
  HGDIOBJ previous =
      SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(control, WM_GETFONT, 0, 0)));
  TEXTMETRICA metrics = {};
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, previous);
  ReleaseDC(control, dc);
  return metrics.tmHeight;
}

SIZE ClientSizeOf(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  return {client.right, client.bottom};
}

std::string Describe(HWND control) {
  char name[64] = {};
  GetClassNameA(control, name, sizeof name);
  return std::string(name) + " \"" + TextOf(control) + "\"";
}

// The class is compared first because other window classes give the same low style bits other
// meanings. The button types are numbers and not flags, so the masked value is compared as a
// whole.
bool IsGroupBox(HWND control) {
  char name[16] = {};
  GetClassNameA(control, name, sizeof name);
  return lstrcmpiA(name, "Button") == 0 &&
         (GetWindowLongA(control, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

bool IsCheckBox(HWND control) {
  const auto type = static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE)) & BS_TYPEMASK;
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX;
}

// Where a control shows something: a check box's box, gap and text may end before its edge.
RECT DrawnBounds(HWND control) {
  RECT bounds = BoundsInParent(control);
  if (IsCheckBox(control)) {
    const int box = GetSystemMetrics(SM_CXMENUCHECK);
    // The gap is a third of the box, rounded down: a box of 13 pixels puts the text 13 + 4 = 17
    // pixels from the left edge.
    const LONG drawnRight = bounds.left + box + box / 3 + DrawnTextSize(control, DT_SINGLELINE).cx;
    bounds.right = std::min(bounds.right, drawnRight);
  }
  return bounds;
}

// Shared edges count as contained.
bool Contains(const RECT& outer, const RECT& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

}  // namespace

UINT ExpectedDpi() {
  const char* dpi = std::getenv("CORVANE_TEST_DPI");
  return dpi != nullptr ? static_cast<UINT>(std::atoi(dpi)) : 96;
}

RECT BoundsInParent(HWND control) {
  RECT bounds;
  GetWindowRect(control, &bounds);
  // A RECT is passed as two points, its top-left and bottom-right corners; the null window stands
  // for screen coordinates.
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&bounds), 2);
  return bounds;
}

void ExpectScaledPlaces(const std::vector<DesignedPlace>& places, UINT dpi) {
  for (const DesignedPlace& place : places) {
    SCOPED_TRACE(place.name);
    const RECT bounds = BoundsInParent(place.control);
    ExpectNear("left", place.left, bounds.left, dpi);
    ExpectNear("top", place.top, bounds.top, dpi);
    // The far edges are scaled from the designed sum, not from the scaled width: left 10 and width
    // 75 at 120 DPI must end near 106.25.
    ExpectNear("right", place.left + place.width, bounds.right, dpi);
    ExpectNear("bottom", place.top + place.height, bounds.bottom, dpi);
  }
}

void ExpectScaledCorner(const char* name, HWND control, int left, int top, UINT dpi) {
  SCOPED_TRACE(name);
  const RECT bounds = BoundsInParent(control);
  ExpectNear("left", left, bounds.left, dpi);
  ExpectNear("top", top, bounds.top, dpi);
}

// Returns an empty face and height 0 when the control has no font set, which then fails the
// comparisons in ExpectFont.
FontSeen FontOf(HWND control) {
  const auto font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
  LOGFONTA description = {};
  if (font == nullptr || GetObjectA(font, sizeof description, &description) == 0) {
    return {};
  }
  HDC dc = GetDC(control);
  HGDIOBJ previous = SelectObject(dc, font);
  char face[LF_FACESIZE] = {};
  // Asks for the face the system really selected, which may differ from the name the font was
  // created with.
  GetTextFaceA(dc, sizeof face, face);
  SelectObject(dc, previous);
  ReleaseDC(control, dc);
  // A negative lfHeight gives the character height in pixels, so -11 is reported as 11.
  return {face, -description.lfHeight};
}

void ExpectFont(const char* name, HWND control, int designHeight, UINT dpi) {
  SCOPED_TRACE(name);
  const FontSeen font = FontOf(control);
  if (dpi == 96) {
    EXPECT_EQ("MS Sans Serif", font.face);
    EXPECT_EQ(designHeight, font.height);
    return;
  }
  EXPECT_EQ("Tahoma", font.face);
  // A design height of 11 at 120 DPI scales to 13.75, and ten elevenths of that is 12.5, so 12 and
  // 13 both pass.
  EXPECT_LE(std::fabs(font.height - Scaled(designHeight, dpi) * 10.0 / 11.0), 1.0)
      << "font height " << font.height << " for " << designHeight << " designed at " << dpi
      << " DPI";
}

// A push button draws its text inside its raised edge and the focus rectangle's margin.
void ExpectButtonTextFits(HWND button) {
  SCOPED_TRACE(Describe(button));
  const SIZE text = DrawnTextSize(button, DT_SINGLELINE);
  const SIZE client = ClientSizeOf(button);
  // The edge plus one pixel of focus margin, on both sides: an edge of 2 pixels takes 6 from the
  // width and from the height.
  const int border = 2 * (GetSystemMetrics(SM_CXEDGE) + 1);
  EXPECT_LE(text.cx, client.cx - border);
  EXPECT_LE(text.cy, client.cy - border);
}

// A check box draws its box, a gap and then its text.
void ExpectCheckBoxTextFits(HWND checkBox) {
  SCOPED_TRACE(Describe(checkBox));
  const SIZE text = DrawnTextSize(checkBox, DT_SINGLELINE);
  const SIZE client = ClientSizeOf(checkBox);
  const int box = GetSystemMetrics(SM_CXMENUCHECK);
  EXPECT_LE(box + box / 3 + text.cx, client.cx);
  EXPECT_LE(text.cy, client.cy);
}

// A group box's caption sits in its top edge, indented from both corners.
void ExpectGroupCaptionFits(HWND groupBox) {
  SCOPED_TRACE(Describe(groupBox));
  const SIZE text = DrawnTextSize(groupBox, DT_SINGLELINE);
  const SIZE client = ClientSizeOf(groupBox);
  // The indent allowed at each corner is one text height, so a caption 60 wide and 13 high needs
  // 86 pixels.
  EXPECT_LE(text.cx + 2 * text.cy, client.cx);
}

void ExpectLabelTextFits(HWND label) {
  SCOPED_TRACE(Describe(label));
  // A label that shows an access key draws its "&" as the line under the key.
  const bool showsAccessKey = (GetWindowLongA(label, GWL_STYLE) & SS_NOPREFIX) == 0;
  // Without DT_NOPREFIX the "&" takes no width of its own; with it the "&" is measured as a
  // character.
  const SIZE text = DrawnTextSize(label, DT_SINGLELINE | (showsAccessKey ? 0 : DT_NOPREFIX));
  const SIZE client = ClientSizeOf(label);
  EXPECT_LE(text.cx, client.cx);
  EXPECT_LE(text.cy, client.cy);
}

void ExpectWrappedTextFits(HWND label) {
  SCOPED_TRACE(Describe(label));
  const SIZE client = ClientSizeOf(label);
  // A text drawn as an edit control draws it breaks a word too long for a line.
  const bool editControl = (GetWindowLongA(label, GWL_STYLE) & SS_EDITCONTROL) != 0;
  const SIZE text = DrawnTextSize(
      label, DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS | (editControl ? DT_EDITCONTROL : 0),
      client.cx);
  // Can fail even though the text was wrapped at this width: without DT_EDITCONTROL a single word
  // wider than the line widens the measured rectangle.
  EXPECT_LE(text.cx, client.cx);
  EXPECT_LE(text.cy, client.cy);
}

void ExpectEditLineFits(HWND edit) {
  SCOPED_TRACE(Describe(edit));
  RECT format = {};
  // The formatting rectangle is where the edit control lays out its text, which can be smaller
  // than its client area.
  SendMessageA(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
  EXPECT_LE(FontLineHeight(edit), format.bottom - format.top);
}

void ExpectMemoLinesFit(HWND memo) {
  SCOPED_TRACE("memo");
  RECT format = {};
  SendMessageA(memo, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
  // Counts lines after wrapping, and an empty memo counts as one line.
  const auto lines = static_cast<int>(SendMessageA(memo, EM_GETLINECOUNT, 0, 0));
  EXPECT_LE(lines * FontLineHeight(memo), format.bottom - format.top)
      << lines << " lines of " << FontLineHeight(memo) << " pixels";
}

void ExpectNoOverlapInside(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  std::vector<HWND> children;
  // Walks the direct children only, hidden ones included.
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    children.push_back(child);
  }
  for (std::size_t i = 0; i < children.size(); ++i) {
    const RECT bounds = BoundsInParent(children[i]);
    // Only this check uses the drawn bounds; the overlap check below takes the full bounds, check
    // boxes included.
    EXPECT_TRUE(Contains(client, DrawnBounds(children[i])))
        << Describe(children[i]) << " reaches out of the window";
    // Starting at i + 1 visits each pair once, which is why the group box test below has to try
    // both directions.
    for (std::size_t j = i + 1; j < children.size(); ++j) {
      const RECT other = BoundsInParent(children[j]);
      RECT common;
      // Controls that merely share an edge have no common area and pass.
      if (!IntersectRect(&common, &bounds, &other)) {
        continue;
      }
      const bool framed = (IsGroupBox(children[i]) && Contains(bounds, other)) ||
                          (IsGroupBox(children[j]) && Contains(other, bounds));
      EXPECT_TRUE(framed) << Describe(children[i]) << " overlaps " << Describe(children[j]);
    }
  }
}

}  // namespace winetest
