// Gestures as the user makes them, with the real mouse and keyboard: a held button, an arrow
// key held under Alt, and what happens when another command comes while one is under way.
// Every gesture ends as one undo step, with the selection it started from and ended at.
#include "tests/wine/MainWindowFixture.h"

#include <commctrl.h>

#include <stdexcept>
#include <utility>

namespace {

using winetest::Down;
using winetest::PumpMessages;
using winetest::PumpMessagesFor;
using winetest::Type;
using winetest::TypeKeys;
using winetest::Up;

class GestureTest : public winetest::MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    Seed(12);
    Read();
    read = Names();
    SetForegroundWindow(main.Handle());
    PumpMessages();
  }

  // The names read, with the channel first at row `from` moved to row `to`.
  std::vector<std::string> Moved(int from, int to) const {
    std::vector<std::string> names = read;
    const std::string moved = names[static_cast<size_t>(from)];
    names.erase(names.begin() + from);
    names.insert(names.begin() + to, moved);
    return names;
  }

  POINT CentreOf(const gui::Control& control) const {
    RECT bounds;
    GetWindowRect(control.Handle(), &bounds);
    return {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
  }

  void PressAndHold(const gui::Control& button) {
    winetest::MoveMouseTo(CentreOf(button));
    winetest::PressMouseButton(winetest::MouseButton::Left);
  }

  void Release() {
    winetest::ReleaseMouseButton(winetest::MouseButton::Left);
    PumpMessages();
  }

  std::vector<std::string> read;
};

TEST_F(GestureTest, CtrlZWhileAButtonIsHeldEndsTheHoldAndTakesItBackWhole) {
  SelectRow(2);
  PressAndHold(main.downB);
  PumpMessagesFor(350);  // the press, the first repeat and some more
  const int reached = main.CHlist.SelectedRow();
  ASSERT_GT(reached, 3);
  TypeKeys({VK_CONTROL, 'Z'});
  EXPECT_FALSE(main.downt.IsEnabled()) << "the hold is over";
  PumpMessagesFor(200);
  EXPECT_EQ(read, Names()) << "the whole hold came back, and nothing moved after";
  EXPECT_EQ(2, main.CHlist.SelectedRow());
  EXPECT_FALSE(main.SaveB.IsEnabled());
  Release();
  EXPECT_EQ(read, Names()) << "the release moves nothing";

  TypeKeys({VK_CONTROL, 'Y'});
  const int redone = main.CHlist.SelectedRow();
  EXPECT_GE(redone, reached);
  EXPECT_EQ(Moved(2, redone), Names()) << "one step, as far as the hold went";
  TypeKeys({VK_CONTROL, 'Z'});
  EXPECT_EQ(read, Names());
  EXPECT_FALSE(main.Editor().CanUndo());
}

TEST_F(GestureTest, AltUpThenAltDownWithAltStillHeldAreTwoStepsWithTheirOwnSelections) {
  SelectRow(6);
  FocusList();
  Type({Down(VK_MENU), Down(VK_UP), Down(VK_UP), Down(VK_DOWN), Down(VK_DOWN), Down(VK_DOWN),
        Up(VK_UP), Up(VK_DOWN), Up(VK_MENU)});
  EXPECT_EQ(Moved(6, 7), Names()) << "up two, then down three";
  struct Step {
    std::vector<WORD> keys;
    std::vector<std::string> names;
    int selected;
  };
  const Step steps[] = {
      {{VK_CONTROL, 'Z'}, Moved(6, 4), 4},
      {{VK_CONTROL, 'Z'}, read, 6},
      {{VK_CONTROL, 'Y'}, Moved(6, 4), 4},
      {{VK_CONTROL, 'Y'}, Moved(6, 7), 7},
  };
  for (const Step& step : steps) {
    TypeKeys(step.keys);
    EXPECT_EQ(step.names, Names());
    EXPECT_EQ(step.selected, main.CHlist.SelectedRow());
  }
}

TEST_F(GestureTest, AfterAKeyboardMoveTheArrowKeysGoOnFromTheMovedChannel) {
  SelectRow(3);
  FocusList();
  Type({Down(VK_MENU), Down(VK_DOWN), Down(VK_DOWN), Down(VK_DOWN), Up(VK_DOWN), Up(VK_MENU)});
  ASSERT_EQ(6, main.CHlist.SelectedRow());
  EXPECT_EQ(6, FocusedRow());
  struct Step {
    WORD key;
    int selected;
  };
  for (const Step step : {Step{VK_DOWN, 7}, Step{VK_UP, 6}, Step{VK_UP, 5}, Step{VK_SPACE, 5}}) {
    Type({Down(step.key), Up(step.key)});
    EXPECT_EQ(step.selected, main.CHlist.SelectedRow());
  }

  SelectRow(9);
  winetest::ClickAt(CentreOf(main.downB));
  ASSERT_EQ(10, main.CHlist.SelectedRow());
  EXPECT_EQ(5, FocusedRow()) << "an arrow button leaves the focus mark where it was";
}

// As for a held arrow button, a row the user selects ends a held key's gesture: the key's
// repeats that follow move nothing, and one step never holds the moves of two channels.
TEST_F(GestureTest, ARowSelectedWhileAltDownRepeatsEndsTheHoldUntilTheKeyIsPressedAgain) {
  SelectRow(2);
  FocusList();
  Type({Down(VK_MENU), Down(VK_DOWN), Down(VK_DOWN)});
  ASSERT_EQ(Moved(2, 4), Names());
  // The list's own selection message rather than a click: under Wine a click makes the keys
  // held what the display says, and the display never saw the keys that SendInput holds.
  SelectRow(8);
  ASSERT_EQ(8, main.CHlist.SelectedRow());
  Type({Down(VK_DOWN), Down(VK_DOWN)});
  EXPECT_EQ(Moved(2, 4), Names()) << "the repeats after the click moved nothing";
  EXPECT_EQ(8, main.CHlist.SelectedRow());
  Type({Up(VK_DOWN), Down(VK_DOWN), Up(VK_DOWN), Up(VK_MENU)});
  std::vector<std::string> both = Moved(2, 4);
  std::swap(both[8], both[9]);
  EXPECT_EQ(both, Names()) << "a new press moves the clicked channel";

  TypeKeys({VK_CONTROL, 'Z'});
  EXPECT_EQ(Moved(2, 4), Names()) << "the clicked channel's move is a step of its own";
  TypeKeys({VK_CONTROL, 'Z'});
  EXPECT_EQ(read, Names());
  EXPECT_FALSE(main.Editor().CanUndo());
}

TEST_F(GestureTest, ReadDuringAHoldEndsItAndNothingMovesAfter) {
  SelectRow(2);
  PressAndHold(main.downB);
  PumpMessagesFor(300);
  TypeKeys({VK_MENU, 'R'});
  EXPECT_FALSE(main.downt.IsEnabled());
  PumpMessagesFor(200);
  Release();
  EXPECT_EQ(read, Names()) << "the list as the registry holds it";
  EXPECT_FALSE(main.Editor().CanUndo());
  EXPECT_FALSE(main.SaveB.IsEnabled());
}

TEST_F(GestureTest, TheDialogOpenedDuringAKeyGestureEndsItAsAStepOfItsOwn) {
  SelectRow(2);
  FocusList();
  Type({Down(VK_MENU), Down(VK_DOWN), Down(VK_DOWN), Down(VK_RETURN)});
  ASSERT_TRUE(edit.IsVisible()) << "Alt+Enter opens the properties";
  Type({Up(VK_RETURN), Down(VK_DOWN), Up(VK_DOWN), Up(VK_MENU)});
  EXPECT_EQ(Moved(2, 4), Names()) << "the keys went to the dialog";
  winetest::Click(edit.cancelEB.Handle());
  PumpMessages();
  ASSERT_TRUE(main.IsEnabled());
  EXPECT_EQ(4, main.CHlist.SelectedRow());

  FocusList();
  Type({Down(VK_MENU), Down(VK_DOWN), Up(VK_DOWN), Up(VK_MENU)});
  EXPECT_EQ(Moved(2, 5), Names());
  TypeKeys({VK_CONTROL, 'Z'});
  EXPECT_EQ(Moved(2, 4), Names()) << "two steps, not merged";
  EXPECT_EQ(4, main.CHlist.SelectedRow());
  TypeKeys({VK_CONTROL, 'Z'});
  EXPECT_EQ(read, Names());
  EXPECT_EQ(2, main.CHlist.SelectedRow());
}

// A tick that fails is reported once: the report's own loop would otherwise deliver the next
// tick, and the next, each with a report of its own. The hold ends with what it had moved.
TEST_F(GestureTest, AFailingTickShowsOneReportAndTheProgramGoesOn) {
  const std::function<void()> tick = main.downt.onTimer;
  int ticks = 0;
  main.downt.onTimer = [&] {
    if (++ticks == 2) {
      throw std::runtime_error("The tick failed");
    }
    tick();
  };
  SelectRow(2);
  boxes.Press("OK");
  PressAndHold(main.downB);
  PumpMessagesFor(600);
  EXPECT_FALSE(main.downt.IsEnabled());
  Release();
  ASSERT_EQ(1u, boxes.Seen().size());
  EXPECT_EQ("Corvane v2.0", boxes.Seen()[0].caption);
  EXPECT_EQ("The tick failed.", boxes.Seen()[0].text);
  EXPECT_EQ(Moved(2, 4), Names()) << "the press and the first tick moved";
  EXPECT_TRUE(main.SaveB.IsEnabled());

  winetest::ClickAt(CentreOf(main.upB));
  EXPECT_EQ(Moved(2, 3), Names()) << "the buttons work again";
  TypeKeys({VK_CONTROL, 'Z'});
  TypeKeys({VK_CONTROL, 'Z'});
  EXPECT_EQ(read, Names()) << "the failed hold is one step";
  EXPECT_EQ(2, main.CHlist.SelectedRow());
}

// Paints a window again as a box opens over it, as when the user moves the box aside.
class RepaintWhenABoxOpens {
 public:
  explicit RepaintWhenABoxOpens(HWND window)
      : hook_(SetWindowsHookExA(WH_CBT, &Hook, nullptr, GetCurrentThreadId())) {
    window_ = window;
  }
  ~RepaintWhenABoxOpens() { UnhookWindowsHookEx(hook_); }
  RepaintWhenABoxOpens(const RepaintWhenABoxOpens&) = delete;
  RepaintWhenABoxOpens& operator=(const RepaintWhenABoxOpens&) = delete;

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE && window_ != nullptr) {
      HWND window = std::exchange(window_, nullptr);
      InvalidateRect(window, nullptr, TRUE);
      UpdateWindow(window);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }

  static HWND window_;
  HHOOK hook_;
};

HWND RepaintWhenABoxOpens::window_ = nullptr;

// The list asks for a row's text while it paints: a failure there is reported once, also when
// the list paints again, and fails again, while the report is shown; the rows paint again once
// the cause is gone.
TEST_F(GestureTest, AFailingPaintOfTheListShowsOneReportAndTheListPaintsAgain) {
  const auto text = main.CHlist.cellText;
  // Row 3 has no text until the report has been seen and closed.
  main.CHlist.cellText = [&](int row, int column) {
    const bool reportOpen = FindWindowA("#32770", "Corvane v2.0") != nullptr;
    if (row == 3 && (boxes.Seen().empty() || reportOpen)) {
      throw std::runtime_error("No text for row 3");
    }
    return text(row, column);
  };
  boxes.Press("OK");
  {
    const RepaintWhenABoxOpens repaint(main.CHlist.Handle());
    InvalidateRect(main.CHlist.Handle(), nullptr, TRUE);
    UpdateWindow(main.CHlist.Handle());
    PumpMessages();
  }
  ASSERT_EQ(1u, boxes.Seen().size());
  EXPECT_EQ("No text for row 3.", boxes.Seen()[0].text);
  InvalidateRect(main.CHlist.Handle(), nullptr, TRUE);
  UpdateWindow(main.CHlist.Handle());
  PumpMessages();
  EXPECT_EQ(1u, boxes.Seen().size());
  EXPECT_EQ("Station 3", main.CHlist.CellText(3, 1));
}

// Any window's timer that fails stops before its report: the report's loop would otherwise
// deliver its ticks, each failing again.
TEST_F(GestureTest, AFailingTimerOfAnyWindowIsStoppedBeforeItsOneReport) {
  gui::Timer timer(about);
  int failures = 0;
  // A timer left running fails a few more times, not for ever.
  timer.onTimer = [&failures] {
    if (++failures <= 20) {
      throw std::runtime_error("The timer failed");
    }
  };
  timer.SetInterval(10);
  boxes.Press("OK");
  timer.SetEnabled(true);
  PumpMessagesFor(300);
  EXPECT_FALSE(timer.IsEnabled());
  ASSERT_EQ(1u, boxes.Seen().size());
  EXPECT_EQ("The timer failed.", boxes.Seen()[0].text);
}

}  // namespace
