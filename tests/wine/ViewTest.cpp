// What the user sees of the windows at any size: every control whole, painted and in reach.
#include "tests/wine/MainWindowFixture.h"

#include <commctrl.h>

#include <functional>

namespace {

using winetest::Click;
using winetest::MouseInputAt;
using winetest::PumpMessages;
using winetest::PumpMessagesFor;

RECT ScreenBounds(const gui::Control& control) {
  RECT bounds;
  GetWindowRect(control.Handle(), &bounds);
  return bounds;
}

POINT CentreOf(const RECT& bounds) {
  return {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
}

// Rectangles that only touch along an edge do not overlap.
bool Overlap(const RECT& a, const RECT& b) {
  RECT both;
  return IntersectRect(&both, &a, &b) != FALSE;
}

// How many pixels of the rectangle the screen shows in the colour, read back from the screen.
int PixelsOfColour(const RECT& bounds, COLORREF colour) {
  const int width = bounds.right - bounds.left;
  const int height = bounds.bottom - bounds.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  // Made from the screen's DC, because a fresh memory DC holds a monochrome bitmap and one made
  // from it would lose the colours.
  HBITMAP copy = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ previous = SelectObject(memory, copy);
  BitBlt(memory, 0, 0, width, height, screen, bounds.left, bounds.top, SRCCOPY);
  int count = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Only exact matches count, so pixels blended by font smoothing are left out.
      count += GetPixel(memory, x, y) == colour ? 1 : 0;
    }
  }
  // A bitmap must not be selected in a DC when it is deleted, so the old one goes back first.
  SelectObject(memory, previous);
  DeleteObject(copy);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return count;
}

// A drag with the left button through the system's input queue, all of it queued before any
// is handled: the window's size loop, which the press starts, must find the rest waiting.
void Drag(POINT from, POINT to, int steps) {
  // Begins with a plain move to the start, so the pointer is there before the button goes down.
  std::vector<INPUT> inputs = {MouseInputAt(from), MouseInputAt(from, MOUSEEVENTF_LEFTDOWN)};
  for (int step = 1; step <= steps; ++step) {
    // Multiplying before dividing makes the last step land exactly on the end: with 10 steps the
    // tenth adds the whole distance.
    inputs.push_back(MouseInputAt({from.x + (to.x - from.x) * step / steps,
                                   from.y + (to.y - from.y) * step / steps}));
  }
  inputs.push_back(MouseInputAt(to, MOUSEEVENTF_LEFTUP));
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  // Runs the messages for a while, since the size loop has to work through all the queued input
  // before the caller measures.
  PumpMessagesFor(300);
}

class ViewTest : public winetest::MainWindowFixture {
 protected:
  // Gives pointers to the window's own controls, so that the pairwise check can tell a button from
  // itself by address.
  std::vector<std::pair<const char*, const gui::Control*>> Buttons() const {
    return {{"ReadB", &main.ReadB}, {"SaveB", &main.SaveB}, {"ExitB", &main.ExitB},
            {"upB", &main.upB},     {"downB", &main.downB}, {"AboutB", &main.AboutB}};
  }

  // Every button lies whole in the client area, beside the list and the other buttons, and is
  // what the mouse finds at its middle.
  void ExpectButtonsWholeAndInReach() const {
    RECT client;
    GetClientRect(main.Handle(), &client);
    // Brings the client area to screen coordinates, in which the buttons and the list are measured
    // too.
    MapWindowPoints(main.Handle(), nullptr, reinterpret_cast<POINT*>(&client), 2);
    const RECT list = ScreenBounds(main.CHlist);
    for (const auto& [name, button] : Buttons()) {
      SCOPED_TRACE(name);
      const RECT bounds = ScreenBounds(*button);
      RECT inside;
      IntersectRect(&inside, &bounds, &client);
      // The common part equals the button only when no edge of it sticks out; a button fully
      // outside gives an empty rectangle and fails as well.
      EXPECT_TRUE(EqualRect(&inside, &bounds)) << "inside the client area";
      EXPECT_FALSE(Overlap(bounds, list)) << "beside the list";
      for (const auto& [otherName, other] : Buttons()) {
        if (other != button) {
          EXPECT_FALSE(Overlap(bounds, ScreenBounds(*other))) << otherName;
        }
      }
      POINT centre = CentreOf(bounds);
      // ChildWindowFromPointEx takes client coordinates of the parent, unlike the bounds used so
      // far.
      ScreenToClient(main.Handle(), &centre);
      // Gives the topmost visible child at the point, so a control lying over the button would be
      // returned in its stead.
      EXPECT_EQ(button->Handle(), ChildWindowFromPointEx(main.Handle(), centre, CWP_SKIPINVISIBLE))
          << "nothing covers its middle";
    }
  }
};

TEST_F(ViewTest, WideningOrMaximisingKeepsEveryButtonBesideTheListPaintedAndClickable) {
  Seed(5);
  Read();
  RECT outside;
  GetWindowRect(main.Handle(), &outside);
  // Measured once before any resizing, from the window's outer right edge to the left of the up
  // button; both cases must keep this distance.
  const int designedFromRight = outside.right - ScreenBounds(main.upB).left;
  const struct {
    const char* how;
    std::function<void()> resize;
  } cases[] = {
      {"200 px wider",
       [&] {
         SetWindowPos(main.Handle(), nullptr, 0, 0, outside.right - outside.left + 200,
                      outside.bottom - outside.top, SWP_NOMOVE | SWP_NOZORDER);
       }},
      {"maximised", [this] { ShowWindow(main.Handle(), SW_MAXIMIZE); }},
  };
  // The cases run in order on the same window, so maximising starts from the widened one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    c.resize();
    UpdateWindow(main.Handle());
    PumpMessagesFor(100);
    ExpectButtonsWholeAndInReach();
    RECT now;
    GetWindowRect(main.Handle(), &now);
    EXPECT_EQ(designedFromRight, now.right - ScreenBounds(main.upB).left)
        << "the picture buttons follow the right edge";
    // Counts pixels in the button text colour on the real screen, which shows that the caption was
    // painted and not just that the control exists.
    EXPECT_GT(PixelsOfColour(ScreenBounds(main.ReadB), GetSysColor(COLOR_BTNTEXT)), 10)
        << "Read shows its caption";

    // The click below moves a channel, so each case first restores the seeded order; otherwise
    // "Station 2" would not be in row 2 the second time.
    Read();
    SelectRow(2);
    SetForegroundWindow(main.Handle());
    PumpMessages();
    // Confirms that the click will land on the up button; if another window lay there, the click
    // would go astray.
    ASSERT_EQ(main.upB.Handle(), WindowFromPoint(CentreOf(ScreenBounds(main.upB))));
    winetest::ClickAt(CentreOf(ScreenBounds(main.upB)));
    EXPECT_EQ("Station 2", main.CHlist.CellText(1, 1)) << "the up button takes the click";
  }
}

TEST_F(ViewTest, TheWindowCannotBeDraggedSmallerThanItsControlsNeed) {
  SetForegroundWindow(main.Handle());
  PumpMessages();
  RECT outside;
  GetWindowRect(main.Handle(), &outside);
  // Two pixels inside the outer corner, to fall on the sizing border; the hit test below confirms
  // it.
  const POINT corner = {outside.right - 2, outside.bottom - 2};
  ASSERT_EQ(HTBOTTOMRIGHT,
            SendMessageA(main.Handle(), WM_NCHITTEST, 0, MAKELPARAM(corner.x, corner.y)));
  // Aims at a size of about 100 by 100, well below the limits checked next, so the window itself
  // has to stop the shrinking.
  Drag(corner, {outside.left + 100, outside.top + 100}, 10);

  RECT now;
  GetWindowRect(main.Handle(), &now);
  // Without this a drag that never took hold would satisfy the lower limits too.
  EXPECT_LT(now.right - now.left, outside.right - outside.left) << "it did shrink";
  EXPECT_GT(now.right - now.left, 400);
  EXPECT_GT(now.bottom - now.top, 300);
  ExpectButtonsWholeAndInReach();
  const RECT path = ScreenBounds(main.Reg);
  RECT client;
  GetClientRect(main.Handle(), &client);
  MapWindowPoints(main.Handle(), nullptr, reinterpret_cast<POINT*>(&client), 2);
  EXPECT_LE(path.right, client.right) << "the path box stays whole";
  const RECT list = ScreenBounds(main.CHlist);
  EXPECT_FALSE(Overlap(list, path));
  EXPECT_GT(list.right - list.left, 200) << "the list keeps room for its rows";
  EXPECT_GT(list.bottom - list.top, 200);
}

TEST_F(ViewTest, ANumberOfFourDigitsStaysWholeBesideTheNameFrame) {
  // 1100 channels are enough for a row whose number has four digits.
  std::vector<std::string> names(1100, "Station");
  std::vector<std::string> data(1100, winetest::DataFor(1));
  key.SeedChannels(names, data);
  Read();
  DoubleClickRow(1077);
  ASSERT_TRUE(edit.IsVisible());
  EXPECT_EQ("1077", edit.posL.Text());
  Click(edit.cancelEB.Handle());
  PumpMessages();

  // Sets the label directly, so numbers far beyond the seeded rows can be tried. The set mixes one
  // to four digits, and "9977" and "9999" have different digits at the same length.
  for (const std::string number : {"7", "42", "997", "1077", "9977", "9999"}) {
    SCOPED_TRACE(number);
    edit.posL.SetText(number);
    const RECT label = ScreenBounds(edit.posL);
    EXPECT_FALSE(Overlap(label, ScreenBounds(edit.GroupBox1))) << "not under the name frame";
    EXPECT_FALSE(Overlap(label, ScreenBounds(edit.listCB)));
    HDC dc = GetDC(edit.posL.Handle());
    // The text is measured in the label's own font, as a new DC would use the system font.
    HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(edit.posL.Handle(), WM_GETFONT, 0, 0)));
    SIZE text;
    GetTextExtentPoint32A(dc, number.c_str(), static_cast<int>(number.size()), &text);
    SelectObject(dc, previous);
    ReleaseDC(edit.posL.Handle(), dc);
    EXPECT_GE(label.right - label.left, text.cx) << "wide enough for its text";
    if (number.size() <= 3) {
      RECT inDialog = label;
      // The designed place is relative to the dialog's client area, so the screen bounds are
      // converted back first.
      MapWindowPoints(nullptr, edit.Handle(), reinterpret_cast<POINT*>(&inDialog), 2);
      EXPECT_EQ(40, inDialog.left) << "shorter numbers keep the designed place";
    }
  }
}

TEST_F(ViewTest, AReadShowsTheNewListFromItsFirstRow) {
  Seed(300);
  Read();
  // Scrolls to the last of the 300 rows, so that the first row is out of sight before the next
  // read.
  SendMessageA(main.CHlist.Handle(), LVM_ENSUREVISIBLE, 299, FALSE);
  PumpMessages();
  // The top row now lies beyond the end of the 50-row list read next, so a scroll position merely
  // left alone cannot pass for a reset.
  ASSERT_GT(SendMessageA(main.CHlist.Handle(), LVM_GETTOPINDEX, 0, 0), 200);
  // A second key under a name of its own, so the fixture's key and its 300 channels stay as they
  // are.
  winetest::TestKey shorter(winetest::CurrentTestName() + ".Shorter");
  shorter.SeedChannels(std::vector<std::string>(50, "Short"),
                       std::vector<std::string>(50, winetest::DataFor(0)));
  main.Reg.SetText(shorter.Path());
  Read();
  ASSERT_EQ(50, main.CHlist.RowCount());
  EXPECT_EQ(0, SendMessageA(main.CHlist.Handle(), LVM_GETTOPINDEX, 0, 0));
}

}  // namespace
