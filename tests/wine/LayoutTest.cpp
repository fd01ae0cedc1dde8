/*
 * Checks on live windows, through Win32 calls, where the controls of the main window, the
 * properties dialog and the About dialog sit, how Tab runs through them and which window styles
 * they carry. The tests take the windows from the fixture and pass tables of expected places to
 * ExpectPlaced, which measures each control with ClientBounds. Places are compared to the exact
 * pixel; TabOrder compares the order separately, so the order of a table proves nothing.
 */
#include "tests/wine/MainWindowFixture.h"

#include <commctrl.h>

namespace {

struct Placed {
  const char* name;
  HWND control;
  RECT expected;  // left, top, width, height in the window's client area
};

// The result has the form of Placed::expected, with sizes in right and bottom: edges 144, 4, 577,
// 25 in the parent become {144, 4, 433, 21}. Don't hand it to Win32 functions that expect edges.
RECT ClientBounds(HWND control) {
  RECT bounds;
  GetWindowRect(control, &bounds);
  // The count 2 maps the rectangle as two corner points, from the screen (null) to the client area
  // of the direct parent.
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&bounds), 2);
  return {bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top};
}

void ExpectPlaced(const std::vector<Placed>& controls) {
  for (const Placed& placed : controls) {
    SCOPED_TRACE(placed.name);
    const RECT actual = ClientBounds(placed.control);
    EXPECT_EQ(placed.expected.left, actual.left);
    EXPECT_EQ(placed.expected.top, actual.top);
    EXPECT_EQ(placed.expected.right, actual.right) << "width";
    EXPECT_EQ(placed.expected.bottom, actual.bottom) << "height";
  }
}

// The controls that Tab visits, in the order it visits them when all are enabled.
std::vector<HWND> TabOrder(HWND window) {
  std::vector<HWND> order;
  // The dialog manager tabs through siblings in Z order, which this walk follows from the top.
  // Only direct children are seen, and disabled ones count too.
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    if (GetWindowLongA(child, GWL_STYLE) & WS_TABSTOP) {
      order.push_back(child);
    }
  }
  return order;
}

SIZE ClientSize(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  // A client rectangle starts at 0, 0, so its right and bottom are the size.
  return {client.right, client.bottom};
}

using LayoutTest = winetest::MainWindowFixture;

TEST_F(LayoutTest, MainWindowControlsSitWhereTheyBelongInTabOrder) {
  ExpectPlaced({{"Reg", main.Reg.Handle(), {144, 4, 433, 21}},
                {"ReadB", main.ReadB.Handle(), {592, 32, 75, 25}},
                {"CHlist", main.CHlist.Handle(), {8, 32, 570, 361}},
                {"ExitB", main.ExitB.Handle(), {592, 368, 75, 25}},
                {"SaveB", main.SaveB.Handle(), {592, 72, 75, 25}},
                {"upB", main.upB.Handle(), {615, 120, 29, 41}},
                {"downB", main.downB.Handle(), {615, 168, 29, 41}},
                {"AboutB", main.AboutB.Handle(), {605, 272, 49, 49}}});
  const RECT label = ClientBounds(main.label1.Handle());
  EXPECT_EQ(10, label.left);
  EXPECT_EQ(8, label.top);
  EXPECT_EQ("HKEY_LOCAL_MACHINE\\", main.label1.Text());
  EXPECT_EQ((std::vector<HWND>{main.Reg.Handle(), main.ReadB.Handle(), main.CHlist.Handle(),
                               main.ExitB.Handle(), main.SaveB.Handle(), main.upB.Handle(),
                               main.downB.Handle(), main.AboutB.Handle()}),
            TabOrder(main.Handle()));
  // This second window is a temporary that lives until the end of the statement, so the text is
  // what a new window starts with.
  EXPECT_EQ("SOFTWARE\\ATI Technologies\\Multimedia\\Features\\TV\\Tuner",
            TMain(table, {win32Registry, registry::LocalMachine()}, watch).Reg.Text());
}

TEST_F(LayoutTest, TheListShowsGridLinesWholeRowsAndOneSelectionWithoutEditing) {
  const auto style = static_cast<DWORD>(GetWindowLongA(main.CHlist.Handle(), GWL_STYLE));
  // The view type is a number in two bits, not a flag: LVS_LIST is 3 and would pass a plain test
  // for LVS_REPORT, which is 1.
  EXPECT_EQ(static_cast<DWORD>(LVS_REPORT), style & LVS_TYPEMASK);
  EXPECT_NE(0u, style & LVS_SINGLESEL);
  EXPECT_NE(0u, style & LVS_SHOWSELALWAYS);
  EXPECT_NE(0u, style & LVS_NOSORTHEADER);
  EXPECT_EQ(0u, style & LVS_EDITLABELS);
  // The list keeps its extended styles itself, so they are asked for by message.
  const auto extended = static_cast<DWORD>(
      SendMessageA(main.CHlist.Handle(), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
  EXPECT_NE(0u, extended & LVS_EX_GRIDLINES);
  EXPECT_NE(0u, extended & LVS_EX_FULLROWSELECT);
  EXPECT_EQ(0u, extended & (LVS_EX_TRACKSELECT | LVS_EX_ONECLICKACTIVATE));
}

TEST_F(LayoutTest, PropertiesDialogControlsSitWhereTheyBelongInTabOrder) {
  EXPECT_EQ(365, ClientSize(edit.Handle()).cx);
  EXPECT_EQ(121, ClientSize(edit.Handle()).cy);
  EXPECT_EQ("Edit Channel Properties", [this] {
    char caption[64] = {};
    GetWindowTextA(edit.Handle(), caption, sizeof caption);
    return std::string(caption);
  }());
  const auto style = static_cast<DWORD>(GetWindowLongA(edit.Handle(), GWL_STYLE));
  EXPECT_EQ(0u, style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  ExpectPlaced({{"listCB", edit.listCB.Handle(), {16, 30, 17, 17}},
                {"GroupBox1", edit.GroupBox1.Handle(), {64, 14, 193, 49}},
                {"NameE", edit.NameE.Handle(), {72, 28, 177, 21}},
                {"Image1", edit.Image1.Handle(), {272, 24, 24, 28}},
                {"previewCB", edit.previewCB.Handle(), {304, 30, 65, 17}},
                {"OkEB", edit.OkEB.Handle(), {104, 88, 75, 25}},
                {"cancelEB", edit.cancelEB.Handle(), {184, 88, 75, 25}}});
  // Tab starts at previewCB, although listCB and NameE lie further left.
  EXPECT_EQ((std::vector<HWND>{edit.previewCB.Handle(), edit.listCB.Handle(), edit.NameE.Handle(),
                               edit.OkEB.Handle(), edit.cancelEB.Handle()}),
            TabOrder(edit.Handle()));
  EXPECT_EQ(40, ClientBounds(edit.posL.Handle()).left);
  EXPECT_EQ("0", edit.posL.Text());
}

TEST_F(LayoutTest, AboutDialogControlsSitWhereTheyBelongInTabOrder) {
  EXPECT_EQ(409, ClientSize(about.Handle()).cx);
  EXPECT_EQ(322, ClientSize(about.Handle()).cy);
  ExpectPlaced({{"Image1", about.Image1.Handle(), {332, 8, 49, 49}},
                {"Memo1", about.Memo1.Handle(), {8, 64, 393, 209}},
                {"okAB", about.okAB.Handle(), {167, 288, 75, 25}}});
  EXPECT_EQ((std::vector<HWND>{about.okAB.Handle(), about.Memo1.Handle()}),
            TabOrder(about.Handle()));
  const auto memo = static_cast<DWORD>(GetWindowLongA(about.Memo1.Handle(), GWL_STYLE));
  EXPECT_NE(0u, memo & ES_MULTILINE);
  EXPECT_NE(0u, memo & ES_READONLY);
  // A multiline edit control wraps its lines only without horizontal scrolling.
  EXPECT_EQ(0u, memo & (WS_VSCROLL | WS_HSCROLL | ES_AUTOHSCROLL)) << "wraps, no scroll bars";
}

TEST_F(LayoutTest, TheMainWindowFirstShowsCentredOnItsMonitor) {
  MONITORINFO info = {};
  // GetMonitorInfoA fails unless the size is set first.
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetMonitorInfoA(MonitorFromWindow(main.Handle(), MONITOR_DEFAULTTONEAREST), &info));
  const RECT& monitor = info.rcMonitor;
  RECT window;
  GetWindowRect(main.Handle(), &window);
  // Halving integers can lose a pixel: on a monitor from 0 to 1920, a window from 618 to 1301 has
  // its centre at 959, not 960.
  EXPECT_NEAR((monitor.left + monitor.right) / 2, (window.left + window.right) / 2, 1);
  EXPECT_NEAR((monitor.top + monitor.bottom) / 2, (window.top + window.bottom) / 2, 1);
}

}  // namespace
