// corvane.exe started as a user starts it: what a user sees first, a failure report, and the
// question after another program changed the list.
#include "tests/exe/StartedExe.h"

#include <string>

namespace {

using namespace startedexe;
using winetest::SystemIcon;

TEST_F(StartedExeTest, ShowsItsWindowReadsAndOpensAChannelsPropertiesOnADoubleClick) {
  Seed(3);
  ASSERT_NO_FATAL_FAILURE(Start());
  EXPECT_EQ("Corvane v2.0", TextOf(mainWindow));

  ASSERT_NO_FATAL_FAILURE(ReadThroughTheButton());
  ASSERT_NO_FATAL_FAILURE(WaitForRows(3));
  EXPECT_EQ("1", CellText(1, 0));
  EXPECT_EQ("Station 1", CellText(1, 1));

  winetest::DoubleClickAt(RowCentreOnScreen(1));
  HWND properties = WaitFor([this] { return OwnedWindow(false); });
  ASSERT_NE(nullptr, properties) << "no properties dialog opens";
  EXPECT_EQ("Edit Channel Properties", TextOf(properties));
  HWND name = ChildOfClass(properties, "Edit");
  ASSERT_NE(nullptr, name);
  EXPECT_EQ("Station 1", TextOf(name));
  EXPECT_FALSE(IsWindowEnabled(mainWindow));

  Sent(ChildOfClass(properties, "Button", "&Cancel"), BM_CLICK, 0, 0);
  EXPECT_FALSE(IsWindowVisible(properties));
  EXPECT_TRUE(IsWindowEnabled(mainWindow));
  ASSERT_NO_FATAL_FAILURE(ExitThroughTheButton());
}

TEST_F(StartedExeTest, ReportsAFailureInABoxWithTheTitleAndTheStopIcon) {
  Seed(3);
  key.SetValue("1", "Channel Name", REG_BINARY, "\x01\x02");
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(ReadThroughTheButton());

  HWND report = WaitFor([this] { return OwnedWindow(true); });
  ASSERT_NE(nullptr, report) << "no failure report shows";
  EXPECT_EQ("Corvane v2.0", TextOf(report));
  std::string text;
  HWND icon = nullptr;
  for (HWND child : ChildrenOf(report)) {
    if (lstrcmpiA(ClassOf(child).c_str(), "Static") != 0) {
      continue;
    }
    const auto style = static_cast<DWORD>(GetWindowLongA(child, GWL_STYLE));
    if ((style & SS_TYPEMASK) == SS_ICON) {
      icon = child;
    } else {
      text += TextOf(child);
    }
  }
  EXPECT_EQ("Invalid data type for 'Channel Name'", text);
  ASSERT_NE(nullptr, icon) << "the report shows no icon";
  // The box paints its icon soon after it shows; until then the screen shows no system icon.
  SystemIcon shown = SystemIcon::Other;
  const DWORD start = GetTickCount();
  while (shown == SystemIcon::Other && GetTickCount() - start < Patience) {
    Sleep(20);
    shown = winetest::SystemIconShownBy(icon);
  }
  EXPECT_EQ(SystemIcon::Error, shown);

  Sent(ChildOfClass(report, "Button", "OK"), BM_CLICK, 0, 0);
  ASSERT_NO_FATAL_FAILURE(WaitForRows(1));
  EXPECT_TRUE(IsWindowEnabled(mainWindow));
  ASSERT_NO_FATAL_FAILURE(ExitThroughTheButton());
}

// The program's own message loop wakes at the registry's notice of another program's change:
// a question once the list is still, nothing typed or clicked in between.
TEST_F(StartedExeTest, AsksWhetherToReadTheListAgainWhenAnotherProgramChangedIt) {
  Seed(3);
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(ReadThroughTheButton());
  ASSERT_NO_FATAL_FAILURE(WaitForRows(3));

  key.SetString("1", "Channel Name", "Renamed elsewhere");
  HWND question = WaitFor([this] { return OwnedWindow(true); });
  ASSERT_NE(nullptr, question) << "nothing is asked";
  EXPECT_EQ("Confirm", TextOf(question));
  HWND text = ChildOfClass(question, "Static",
                           "The channel list in the registry has changed since it was read. "
                           "Read it again?");
  EXPECT_NE(nullptr, text) << "another box";
  Sent(ChildOfClass(question, "Button", "&Yes"), BM_CLICK, 0, 0);
  const DWORD start = GetTickCount();
  while (CellText(1, 1) != "Renamed elsewhere" && GetTickCount() - start < Patience) {
    Sleep(20);
  }
  EXPECT_EQ("Renamed elsewhere", CellText(1, 1)) << "Yes reads the list";
  ASSERT_NO_FATAL_FAILURE(ExitThroughTheButton());
}

}  // namespace
