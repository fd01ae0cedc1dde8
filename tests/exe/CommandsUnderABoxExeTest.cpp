// corvane.exe under its own boxes and menus, while another program presses its buttons by
// message, as accessibility and automation tools do: nothing runs until the user is back.
#include "tests/exe/StartedExe.h"

#include <string>
#include <vector>

namespace {

using startedexe::ChildOfClass;
using startedexe::Patience;
using startedexe::Sent;
using startedexe::TextOf;
using startedexe::WaitFor;

class CommandsUnderABoxExeTest : public startedexe::StartedExeTest {
 protected:
  // Read, channel 1 selected and moved down one place with the mouse: rows 0, 2, 1, 3, 4.
  void ReadAndMoveChannelOneDown() {
    Seed(5);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ReadThroughTheButton());
    ASSERT_NO_FATAL_FAILURE(WaitForRows(5));
    winetest::ClickAt(RowCentreOnScreen(1));
    winetest::ClickAt(startedexe::CentreOnScreen(ArrowButton(+1)));
    WaitForName(2, "Station 1");
  }

  void WaitForName(int row, const std::string& name) const {
    const DWORD start = GetTickCount();
    while (CellText(row, 1) != name && GetTickCount() - start < Patience) {
      Sleep(20);
    }
    ASSERT_EQ(name, CellText(row, 1));
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int row = 0; row < RowCount(); ++row) {
      names.push_back(CellText(row, 1));
    }
    return names;
  }

  // What the registry holds as the names of channels 0 to 4, NUL included.
  std::vector<std::string> SavedNames() const {
    std::vector<std::string> names;
    for (int channel = 0; channel < 5; ++channel) {
      names.push_back(key.Value(std::to_string(channel), "Channel Name"));
    }
    return names;
  }

  // Whether the program's thread has a menu open.
  bool MenuOpen() const {
    GUITHREADINFO thread = {};
    thread.cbSize = sizeof thread;
    return GetGUIThreadInfo(program.dwThreadId, &thread) &&
           (thread.flags & GUI_INMENUMODE) != 0;
  }
};

// Another program presses Down three times under "Save anyway?", then the user says Yes: the
// list written is the one the user said Yes to.
TEST_F(CommandsUnderABoxExeTest, DownPressedThreeTimesUnderSaveAnywayMovesNothing) {
  ASSERT_NO_FATAL_FAILURE(ReadAndMoveChannelOneDown());
  const std::vector<std::string> approved = Names();
  ASSERT_EQ(0u, winetest::Reg("add " + winetest::Hklm(key.Path() + "\\4") +
                              " /v \"Channel Name\" /d \"Renamed meanwhile\" /f"));

  winetest::ClickAt(startedexe::CentreOnScreen(Control("Button", "&Save")));
  HWND question = WaitFor([this] { return OwnedWindow(true); });
  ASSERT_NE(nullptr, question) << "nothing is asked";
  ASSERT_NE(nullptr, ChildOfClass(question, "Static",
                                  "The channel list in the registry has changed since it was "
                                  "read. Save anyway?"));
  for (int press = 0; press < 3; ++press) {
    Sent(ArrowButton(+1), BM_CLICK, 0, 0);
  }
  Sent(ChildOfClass(question, "Button", "&Yes"), BM_CLICK, 0, 0);

  EXPECT_EQ(approved, Names());
  std::vector<std::string> written;
  for (const std::string& name : approved) {
    written.push_back(name + '\0');
  }
  EXPECT_EQ(written, SavedNames());
  ASSERT_NO_FATAL_FAILURE(ExitThroughTheButton());
}

// Under the list's menu, opened with the mouse, another program presses Save and Read: nothing
// is written, and the edits not saved stay.
TEST_F(CommandsUnderABoxExeTest, SaveAndReadPressedUnderTheListsMenuRunNothing) {
  ASSERT_NO_FATAL_FAILURE(ReadAndMoveChannelOneDown());
  const std::vector<std::string> edited = Names();
  const std::vector<std::string> saved = SavedNames();

  winetest::MoveMouseTo(RowCentreOnScreen(3));
  winetest::PressMouseButton(winetest::MouseButton::Right);
  winetest::ReleaseMouseButton(winetest::MouseButton::Right);
  const DWORD start = GetTickCount();
  while (!MenuOpen() && GetTickCount() - start < Patience) {
    Sleep(20);
  }
  ASSERT_TRUE(MenuOpen()) << "no menu opens";
  Sent(Control("Button", "&Save"), BM_CLICK, 0, 0);
  Sent(Control("Button", "&Read"), BM_CLICK, 0, 0);
  EXPECT_TRUE(MenuOpen());
  winetest::TypeKeys({VK_ESCAPE});
  EXPECT_FALSE(MenuOpen());

  EXPECT_EQ(saved, SavedNames()) << "Save ran under the menu";
  EXPECT_EQ(edited, Names()) << "Read ran under the menu";
  EXPECT_TRUE(IsWindowEnabled(Control("Button", "&Save"))) << "the edits are still unsaved";
}

}  // namespace
