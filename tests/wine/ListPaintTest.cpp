// What the list paints on the screen, read back as pixels: the texts its rows show to the
// user, which its owner's text callback alone does not prove, since the list shows a text
// only when it paints the row again.
#include "tests/wine/MainWindowFixture.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using winetest::PumpMessages;

// The part of a picture that differs from its background: the box around it and its pixels,
// row by row. Comparing these leaves out where the list puts a text within its cell.
struct Ink {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  bool operator==(const Ink&) const = default;
};

Ink InkOf(const std::vector<std::uint32_t>& pixels, SIZE size, std::uint32_t background) {
  int left = size.cx;
  int top = size.cy;
  int right = -1;
  int bottom = -1;
  for (int y = 0; y < size.cy; ++y) {
    for (int x = 0; x < size.cx; ++x) {
      if ((pixels[static_cast<std::size_t>(y * size.cx + x)] & 0xFFFFFF) != background) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  Ink ink;
  if (right < 0) {
    return ink;
  }
  ink.width = right - left + 1;
  ink.height = bottom - top + 1;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      ink.pixels.push_back(pixels[static_cast<std::size_t>(y * size.cx + x)] & 0xFFFFFF);
    }
  }
  return ink;
}

int Distance(std::uint32_t a, std::uint32_t b) {
  int distance = 0;
  for (const int shift : {0, 8, 16}) {
    distance += std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF));
  }
  return distance;
}

// A cell as the screen shows it: its background, the colour of its text (the one furthest
// from the background: smoothed letters have shades in between) and the text's ink.
struct ShownCell {
  std::uint32_t background = 0;
  std::uint32_t text = 0;
  Ink ink;
};

ShownCell Shown(const std::vector<std::uint32_t>& pixels, SIZE size) {
  std::map<std::uint32_t, int> counts;
  for (const std::uint32_t pixel : pixels) {
    ++counts[pixel & 0xFFFFFF];
  }
  ShownCell cell;
  cell.background = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                      return a.second < b.second;
                    })->first;
  cell.text = cell.background;
  for (const auto& [colour, count] : counts) {
    if (Distance(colour, cell.background) > Distance(cell.text, cell.background)) {
      cell.text = colour;
    }
  }
  cell.ink = InkOf(pixels, size, cell.background);
  return cell;
}

// The ink of a text drawn in the font and colours, as the list draws a cell's text.
Ink InkOfText(const std::string& text, HFONT font, std::uint32_t textColour,
              std::uint32_t background) {
  HDC screen = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(screen, font);
  SIZE extent = {0, 0};
  GetTextExtentPoint32A(screen, text.c_str(), static_cast<int>(text.size()), &extent);
  SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);

  const SIZE size = {extent.cx + 8, extent.cy + 8};
  winetest::ScreenLikeBitmap drawn(size);
  HBRUSH brush = CreateSolidBrush(winetest::ColourOf(background));
  const RECT all = {0, 0, size.cx, size.cy};
  FillRect(drawn.Dc(), &all, brush);
  DeleteObject(brush);
  SelectObject(drawn.Dc(), font);
  SetTextColor(drawn.Dc(), winetest::ColourOf(textColour));
  SetBkMode(drawn.Dc(), TRANSPARENT);
  TextOutA(drawn.Dc(), 4, 4, text.c_str(), static_cast<int>(text.size()));
  return InkOf(drawn.Pixels(), size, background);
}

class ListPaintTest : public winetest::MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    SetForegroundWindow(main.Handle());
    PumpMessages();
  }

  HWND List() const { return main.CHlist.Handle(); }

  // A cell of a row on the screen, inside its grid lines and any focus mark: a pixel off
  // the top and the bottom edge, where the descenders of the letters come close, two off
  // the sides.
  RECT CellOnScreen(int row, int column) const {
    RECT cell = {column == 0 ? LVIR_LABEL : LVIR_BOUNDS, column, 0, 0};
    SendMessageA(List(), LVM_GETSUBITEMRECT, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&cell));
    MapWindowPoints(List(), nullptr, reinterpret_cast<POINT*>(&cell), 2);
    InflateRect(&cell, -2, -1);
    return cell;
  }

  // The list's font, in bold for a row that differs from what the registry holds.
  HFONT FontOf(int row) {
    const auto font = reinterpret_cast<HFONT>(SendMessageA(List(), WM_GETFONT, 0, 0));
    if (!main.Editor().IsRowChanged(row)) {
      return font;
    }
    LOGFONTA bold = {};
    GetObjectA(font, sizeof bold, &bold);
    bold.lfWeight = FW_BOLD;
    boldFont_ = gui::Font(CreateFontIndirectA(&bold));
    return boldFont_.Get();
  }

  // Whether the screen shows the text in a cell, in the row's font and the colours the cell
  // is painted in.
  testing::AssertionResult CellShows(int row, int column, const std::string& text) {
    const RECT cell = CellOnScreen(row, column);
    const SIZE size = {cell.right - cell.left, cell.bottom - cell.top};
    const ShownCell shown = Shown(winetest::ScreenPixels({cell.left, cell.top}, size), size);
    const HFONT font = FontOf(row);
    if (shown.ink == InkOfText(text, font, shown.text, shown.background)) {
      return testing::AssertionSuccess();
    }
    testing::AssertionResult failure = testing::AssertionFailure();
    failure << "row " << row << ", column " << column << " does not show \"" << text << "\"";
    for (const auto& [number, name] : shownTexts_) {
      for (const std::string& other : {number, name}) {
        if (other != text && shown.ink == InkOfText(other, font, shown.text, shown.background)) {
          failure << ": it shows \"" << other << "\"";
          return failure;
        }
      }
    }
    return failure << (shown.ink.pixels.empty() ? ": it is empty" : "");
  }

  // Every row in view shows its number and name as the list stands after painting.
  void ExpectRowsShow(const std::vector<std::pair<std::string, std::string>>& rows) {
    shownTexts_ = rows;
    RedrawWindow(main.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    for (std::size_t row = 0; row < rows.size(); ++row) {
      const int index = static_cast<int>(row);
      EXPECT_TRUE(CellShows(index, 0, rows[row].first));
      EXPECT_TRUE(CellShows(index, 1, rows[row].second));
    }
  }

  POINT OnScreen(POINT client) const {
    ClientToScreen(List(), &client);
    return client;
  }

  static POINT CentreOf(const gui::Control& control) {
    RECT bounds;
    GetWindowRect(control.Handle(), &bounds);
    return {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
  }

  static std::vector<std::pair<std::string, std::string>> StationRows(
      const std::vector<int>& stationsByRow) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (std::size_t row = 0; row < stationsByRow.size(); ++row) {
      rows.emplace_back(std::to_string(row), "Station " + std::to_string(stationsByRow[row]));
    }
    return rows;
  }

 private:
  std::vector<std::pair<std::string, std::string>> shownTexts_;
  gui::Font boldFont_;
};

TEST_F(ListPaintTest, TheRowsShowTheirNumbersAndNamesAfterAReadAMoveAJumpAndAnotherRead) {
  Seed(8);
  winetest::ClickAt(CentreOf(main.ReadB));
  ASSERT_EQ(8, main.CHlist.RowCount());
  ASSERT_NO_FATAL_FAILURE(ExpectRowsShow(StationRows({0, 1, 2, 3, 4, 5, 6, 7})));

  winetest::ClickAt(OnScreen(RowCentre(3)));
  ASSERT_EQ(3, main.CHlist.SelectedRow());
  winetest::ClickAt(CentreOf(main.downB));
  ASSERT_EQ(4, main.CHlist.SelectedRow()) << "one move down";
  ASSERT_NO_FATAL_FAILURE(ExpectRowsShow(StationRows({0, 1, 2, 4, 3, 5, 6, 7})));

  // The jump changes rows whose selection stays as it was: only the move repaints them.
  winetest::RightClickThenType(OnScreen(RowCentre(6)), {'T'});
  ASSERT_EQ(0, main.CHlist.SelectedRow()) << "moved to the top";
  ASSERT_NO_FATAL_FAILURE(ExpectRowsShow(StationRows({6, 0, 1, 2, 4, 3, 5, 7})));

  // Read again: the rows the registry holds, over rows that showed others.
  key.SetString("7", "Channel Name", "Renamed in the registry");
  winetest::ClickAt(CentreOf(main.ReadB));
  std::vector<std::pair<std::string, std::string>> read = StationRows({0, 1, 2, 3, 4, 5, 6, 7});
  read[7].second = "Renamed in the registry";
  ASSERT_NO_FATAL_FAILURE(ExpectRowsShow(read));
}

}  // namespace
