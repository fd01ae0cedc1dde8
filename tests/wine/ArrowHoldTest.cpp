// Every way a hold of the arrows ends, held with the mouse on a button and with Alt and an arrow
// key, with real input: once it has ended nothing moves any more, and all it moved is one step.
// Another window takes the mouse or the keyboard as Windows hands them over: Wine would hand
// the release to the button anyway, so the test takes the capture and the activation itself.
#include "tests/wine/MainWindowFixture.h"

#include <functional>

namespace {

using winetest::Down;
using winetest::PumpMessages;
using winetest::PumpMessagesFor;
using winetest::Type;
using winetest::TypeKeys;
using winetest::Up;

class ArrowHoldTest : public winetest::MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    Seed(12);
    Read();
    read = Names();
  }

  POINT CentreOf(const gui::Control& control) const {
    RECT bounds;
    GetWindowRect(control.Handle(), &bounds);
    return {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
  }

  // Down held on the button until the hold has moved the channel at least twice.
  void HoldTheDownButton() {
    SetForegroundWindow(main.Handle());
    PumpMessages();
    winetest::MoveMouseTo(CentreOf(main.downB));
    winetest::PressMouseButton(winetest::MouseButton::Left);
    PumpMessagesFor(250);
  }

  // Alt+Down pressed and repeated once, both keys still down.
  void HoldAltDown() {
    FocusList();
    Type({Down(VK_MENU), Down(VK_DOWN), Down(VK_DOWN)});
  }

  // The hold reaches the last row: the button is disabled there and gets no release, and its
  // timer's next tick is still to come.
  void DispatchUntilTheDownButtonIsDisabled() {
    const DWORD start = GetTickCount();
    while (main.downB.IsEnabled() && GetTickCount() - start < 5000) {
      winetest::DispatchNextMessage();
    }
    ASSERT_FALSE(main.downB.IsEnabled());
  }

  // Another window in front, as another program's comes; made once it is needed.
  HWND Other() {
    if (other_ == nullptr) {
      other_ = CreateWindowExA(0, "STATIC", "Another program", WS_POPUP | WS_VISIBLE | WS_BORDER,
                               0, 0, 120, 60, nullptr, nullptr, GetModuleHandleA(nullptr),
                               nullptr);
    }
    return other_;
  }

  // The other window takes the mouse that the held button has.
  void TakeTheMouse() {
    SetCapture(Other());
    PumpMessages();
  }

  // The other window comes in front and takes the keyboard.
  void ComeInFront() {
    SetForegroundWindow(Other());
    PumpMessages();
  }

  // The user comes back to the main window, and the other window lets go of the mouse.
  void BackToTheWindow() {
    if (other_ != nullptr && GetCapture() == other_) {
      ReleaseCapture();
    }
    FocusList();
  }

  void TearDown() override {
    if (other_ != nullptr) {
      ReleaseCapture();
      DestroyWindow(other_);
    }
    MainWindowFixture::TearDown();
  }

  std::vector<std::string> read;

 private:
  HWND other_ = nullptr;
};

TEST_F(ArrowHoldTest, EveryWayAHoldEndsMovesNothingAfterAndLeavesOneStep) {
  const auto releaseButton = [] { winetest::ReleaseMouseButton(winetest::MouseButton::Left); };
  const auto releaseKeys = [] { Type({Up(VK_DOWN), Up(VK_MENU)}); };
  struct Case {
    const char* name;
    bool byKeys;
    int from;
    // Ends the hold, as the user does.
    std::function<void()> end;
    // Lets go of whatever is still held.
    std::function<void()> letGo;
    // The steps of undo besides the hold's own, and whether the way it ended took it back.
    int otherSteps;
    bool undone;
  };
  const auto nothing = [] {};
  const Case cases[] = {
      {"the button released", false, 2, releaseButton, nothing, 0, false},
      {"the last row reached with the button", false, 6, [] { PumpMessagesFor(300); },
       releaseButton, 0, false},
      // The key comes before the timer's next tick, as input always does.
      {"a row selected at the last row", false, 6,
       [&] {
         DispatchUntilTheDownButtonIsDisabled();
         TypeKeys({VK_UP});
       },
       releaseButton, 0, false},
      {"Ctrl+Z with the button", false, 2, [] { TypeKeys({VK_CONTROL, 'Z'}); }, releaseButton, 0,
       true},
      {"a command with the button", false, 2, [] { TypeKeys({VK_MENU, VK_HOME}); },
       releaseButton, 1, false},
      {"the arrow key released", true, 2, [] { Type({Up(VK_DOWN)}); },
       [] { Type({Up(VK_MENU)}); }, 0, false},
      {"Alt released", true, 2, [] { Type({Up(VK_MENU)}); }, [] { Type({Up(VK_DOWN)}); }, 0,
       false},
      // The list's own selection message: under Wine a click makes the keys held what the
      // display says, and the display never saw the keys that SendInput holds.
      {"a row selected under Alt", true, 2,
       [&] {
         SelectRow(9);
         Type({Down(VK_DOWN)});
       },
       releaseKeys, 0, false},
      {"a command under Alt", true, 2, [] { Type({Down(VK_HOME), Up(VK_HOME), Down(VK_DOWN)}); },
       releaseKeys, 1, false},
      {"another window took the mouse", false, 2, [&] { TakeTheMouse(); }, releaseButton, 0,
       false},
      {"another window came in front of the button", false, 2, [&] { ComeInFront(); },
       releaseButton, 0, false},
      {"another window took the keyboard", true, 2, [&] { ComeInFront(); }, releaseKeys, 0,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SelectRow(c.from);
    c.byKeys ? HoldAltDown() : HoldTheDownButton();
    ASSERT_TRUE(main.Session().Hold().IsUnderWay());
    ASSERT_GE(main.CHlist.SelectedRow(), c.from + 2) << "the hold moved the channel";

    c.end();
    const std::vector<std::string> ended = Names();
    EXPECT_FALSE(main.Session().Hold().IsUnderWay());
    PumpMessagesFor(150);
    EXPECT_EQ(ended, Names()) << "nothing moves once the hold has ended";
    c.letGo();
    PumpMessages();
    EXPECT_EQ(ended, Names()) << "letting go moves nothing";
    BackToTheWindow();

    if (c.undone) {
      EXPECT_EQ(read, Names());
    }
    for (int step = 0; step < c.otherSteps + (c.undone ? 0 : 1); ++step) {
      TypeKeys({VK_CONTROL, 'Z'});
    }
    EXPECT_EQ(read, Names()) << "the hold was one step";
    EXPECT_EQ(c.from, main.CHlist.SelectedRow());
    EXPECT_FALSE(main.Editor().CanUndo());
  }
}

}  // namespace
