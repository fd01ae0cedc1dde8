// What the list paints on the screen, read back as pixels: the texts its rows show to the
// user, which its owner's text callback alone does not prove, since the list shows a text
// only when it paints the row again, and the colours it shows them in. The tests run at
// every DPI of the window tests.
#include "tests/wine/MainWindowFixture.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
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

SIZE TextExtent(const std::string& text, HFONT font) {
  HDC screen = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(screen, font);
  SIZE extent = {0, 0};
  GetTextExtentPoint32A(screen, text.c_str(), static_cast<int>(text.size()), &extent);
  SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);
  return extent;
}

// The ink of a text drawn in the font and colours, as the list draws a cell's text.
Ink InkOfText(const std::string& text, HFONT font, std::uint32_t textColour,
              std::uint32_t background) {
  const SIZE extent = TextExtent(text, font);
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

  // The cell's colours where it shows its text, with a margin as wide as the row is high: on
  // a display of a high DPI the cell may reach beyond the screen, which shows nothing there.
  ShownCell ShownAroundText(int row, int column, const std::string& text) {
    RECT cell = CellOnScreen(row, column);
    cell.right = std::min(cell.right, cell.left + TextExtent(text, FontOf(row)).cx +
                                          2 * (cell.bottom - cell.top));
    const SIZE size = {cell.right - cell.left, cell.bottom - cell.top};
    return Shown(winetest::ScreenPixels({cell.left, cell.top}, size), size);
  }

  ShownCell ShownAt(int row, int column) const {
    const RECT cell = CellOnScreen(row, column);
    const SIZE size = {cell.right - cell.left, cell.bottom - cell.top};
    return Shown(winetest::ScreenPixels({cell.left, cell.top}, size), size);
  }

  // Whether the screen shows the text in a cell, in the row's font and the colours the cell
  // is painted in.
  testing::AssertionResult CellShows(int row, int column, const std::string& text) {
    const ShownCell shown = ShownAt(row, column);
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

// The system's colours of a cell's text and background, by their COLOR_ indexes.
struct CellColours {
  int text;
  int background;
};

// Sets system colours while it lives, as a theme of the user's would.
class SystemColours {
 public:
  SystemColours(std::vector<int> indexes, std::vector<COLORREF> colours)
      : indexes_(std::move(indexes)) {
    for (const int index : indexes_) {
      saved_.push_back(GetSysColor(index));
    }
    SetSysColors(static_cast<int>(indexes_.size()), indexes_.data(), colours.data());
  }
  ~SystemColours() {
    SetSysColors(static_cast<int>(indexes_.size()), indexes_.data(), saved_.data());
  }
  SystemColours(const SystemColours&) = delete;
  SystemColours& operator=(const SystemColours&) = delete;

 private:
  std::vector<int> indexes_;
  std::vector<COLORREF> saved_;
};

std::string ColourText(std::uint32_t pixel) {
  char text[16];
  std::snprintf(text, sizeof text, "#%06X", pixel & 0xFFFFFF);
  return text;
}

TEST_F(ListPaintTest, UnlistedRowsAreGreyOnTheWindowAndSelectedTheOtherWayRound) {
  // Grey text of a theme's own, and the selection's text in another colour than the window's.
  const SystemColours theme({COLOR_GRAYTEXT, COLOR_HIGHLIGHTTEXT},
                            {RGB(0, 128, 64), RGB(255, 255, 0)});
  const std::vector<std::string> names = {"Listed", "Hidden", "Preview only", "Also listed",
                                          "Short data"};
  std::vector<std::string> data;
  for (const char digit : std::string("9081")) {
    data.push_back(std::string("T1000-0123456789ABCDE") + digit + "xy");
  }
  data.push_back("S0123456789ABCDEFGHIJ");  // no flags digit: nothing to dim it for
  key.SeedChannels(names, data);
  Read();
  main.CHlist.Focus();
  PumpMessages();
  std::vector<std::pair<std::string, std::string>> rows;
  for (std::size_t row = 0; row < names.size(); ++row) {
    rows.emplace_back(std::to_string(row), names[row]);
  }
  const auto expectRows = [&](int selected) {
    SCOPED_TRACE("selected row " + std::to_string(selected));
    ExpectRowsShow(rows);
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
      const bool dimmed = main.Editor().IsRowUnlisted(row);
      if (!dimmed && row == selected) {
        continue;  // the list's own colours of a selection, which it keeps from its start
      }
      const CellColours ink = !dimmed           ? CellColours{COLOR_WINDOWTEXT, COLOR_WINDOW}
                              : row != selected ? CellColours{COLOR_GRAYTEXT, COLOR_WINDOW}
                                                : CellColours{COLOR_WINDOW, COLOR_GRAYTEXT};
      for (const int column : {0, 1}) {
        const auto& [number, name] = rows[static_cast<std::size_t>(row)];
        const ShownCell shown = ShownAroundText(row, column, column == 0 ? number : name);
        EXPECT_EQ(ColourText(GetSysColor(ink.text)), ColourText(winetest::ColourOf(shown.text)))
            << "the text of row " << row << ", column " << column;
        EXPECT_EQ(ColourText(GetSysColor(ink.background)),
                  ColourText(winetest::ColourOf(shown.background)))
            << "the background of row " << row << ", column " << column;
      }
    }
  };
  expectRows(-1);
  winetest::ClickAt(OnScreen(RowCentre(1)));
  ASSERT_EQ(1, main.CHlist.SelectedRow());
  expectRows(1);
  winetest::ClickAt(OnScreen(RowCentre(3)));
  expectRows(3);
  // Unlisted and changed: grey and bold.
  winetest::ClickAt(OnScreen(RowCentre(0)));
  winetest::TypeKeys({VK_SPACE});
  ASSERT_TRUE(main.Editor().IsRowUnlisted(0));
  ASSERT_TRUE(main.Editor().IsRowChanged(0));
  expectRows(0);
  winetest::ClickAt(OnScreen(RowCentre(4)));
  expectRows(4);
}

}  // namespace
