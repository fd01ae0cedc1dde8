// corvane.exe with an arrow held, by the mouse on its button and by Alt and the arrow key,
// when another program's window comes in front and takes the mouse and the keyboard, as a
// user meets it: the hold ends there, nothing moves after, and the program is free again for
// what it has to ask. The other window is this process's own, brought to the front through
// the system.
#include "tests/exe/StartedExe.h"

#include <string>
#include <vector>

namespace {

using startedexe::CentreOnScreen;
using startedexe::ChildOfClass;
using startedexe::Sent;
using startedexe::TextOf;
using startedexe::WaitFor;
using winetest::Down;
using winetest::Type;
using winetest::Up;

const char* const ReadAgain =
    "The channel list in the registry has changed since it was read. Read it again?";

class HoldExeTest : public startedexe::StartedExeTest {
 protected:
  void SetUp() override {
    other_ = CreateWindowExA(0, "STATIC", "Another program", WS_POPUP | WS_VISIBLE | WS_BORDER,
                             0, 0, 160, 60, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, other_);
  }

  void TearDown() override {
    DestroyWindow(other_);
    StartedExeTest::TearDown();
  }

  void StartWithTheListRead(int channels) {
    Seed(channels);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ReadThroughTheButton());
    ASSERT_NO_FATAL_FAILURE(WaitForRows(channels));
  }

  // The other program's window comes in front, as when the user clicks it.
  void OtherWindowInFront() {
    SetForegroundWindow(other_);
    ASSERT_TRUE(WaitFor([this] { return GetForegroundWindow() == other_ ? other_ : nullptr; }))
        << "the other window does not come in front";
  }

  // The user comes back to the program's window, as the task bar brings it.
  void BackToTheProgram() {
    SetForegroundWindow(mainWindow);
    ASSERT_TRUE(WaitFor([this] {
      return GetForegroundWindow() == mainWindow ? mainWindow : nullptr;
    })) << "the program's window does not come back";
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int row = 0; row < RowCount(); ++row) {
      names.push_back(CellText(row, 1));
    }
    return names;
  }

  // Every question the program asks within the time, answered No.
  int QuestionsAsked(DWORD milliseconds) const {
    int asked = 0;
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < milliseconds) {
      if (HWND box = OwnedWindow(true)) {
        EXPECT_NE(nullptr, ChildOfClass(box, "Static", ReadAgain));
        Sent(ChildOfClass(box, "Button", "&No"), BM_CLICK, 0, 0);
        ++asked;
      }
      Sleep(20);
    }
    return asked;
  }

 private:
  HWND other_ = nullptr;
};

TEST_F(HoldExeTest, AnotherWindowInFrontOfAHeldButtonEndsTheHold) {
  ASSERT_NO_FATAL_FAILURE(StartWithTheListRead(40));
  const std::vector<std::string> read = Names();
  winetest::ClickAt(RowCentreOnScreen(2));
  winetest::MoveMouseTo(CentreOnScreen(ArrowButton(+1)));
  winetest::PressMouseButton(winetest::MouseButton::Left);
  ASSERT_TRUE(WaitFor([this] { return SelectedRow() >= 4 ? mainWindow : nullptr; }))
      << "the hold moves nothing";

  ASSERT_NO_FATAL_FAILURE(OtherWindowInFront());
  const std::vector<std::string> ended = Names();
  Sleep(400);
  EXPECT_EQ(ended, Names()) << "the hold went on under another window";
  winetest::ReleaseMouseButton(winetest::MouseButton::Left);
  Sleep(100);
  EXPECT_EQ(ended, Names()) << "the release moved it";
  ASSERT_NO_FATAL_FAILURE(BackToTheProgram());
  winetest::ClickAt(RowCentreOnScreen(0));
  winetest::TypeKeys({VK_CONTROL, 'Z'});
  ASSERT_TRUE(WaitFor([&] { return Names() == read ? mainWindow : nullptr; }))
      << "the hold was not one step";
  ASSERT_NO_FATAL_FAILURE(ExitThroughTheButton());
}

// The arrow key held on the last row moves nothing, so nothing is unsaved: once the hold has
// ended, another program's change is asked about, as soon as the user is back.
TEST_F(HoldExeTest, AnotherWindowTakingTheKeyboardDuringAHeldAltArrowEndsTheHold) {
  ASSERT_NO_FATAL_FAILURE(StartWithTheListRead(5));
  winetest::ClickAt(RowCentreOnScreen(4));
  Type({Down(VK_MENU), Down(VK_DOWN), Down(VK_DOWN)});
  ASSERT_NO_FATAL_FAILURE(OtherWindowInFront());
  Type({Up(VK_DOWN), Up(VK_MENU)});
  ASSERT_NO_FATAL_FAILURE(BackToTheProgram());
  winetest::WriteValue(key.Path() + "\\2", "Channel Name", REG_SZ,
                       std::string("Renamed elsewhere") + '\0');
  EXPECT_EQ(1, QuestionsAsked(startedexe::Patience / 4)) << "the question waits for the hold";
  ASSERT_NO_FATAL_FAILURE(ExitThroughTheButton());
}

}  // namespace
