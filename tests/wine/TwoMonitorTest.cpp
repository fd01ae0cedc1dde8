// Runs on a display with two monitors side by side; scripts/test.sh gives it one.
#include "tests/wine/MainWindowFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using winetest::Click;
using winetest::PumpMessages;

// The system calls this once for each monitor, and `found` carries a pointer to the caller's
// vector. That vector may be a local, because EnumDisplayMonitors returns only after the last
// call. A monitor whose data can't be read is left out, and TRUE keeps the enumeration going.
BOOL CALLBACK CollectMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM found) {
  MONITORINFO info = {};
  // GetMonitorInfoA fails unless cbSize is set first.
  info.cbSize = sizeof info;
  if (GetMonitorInfoA(monitor, &info)) {
    reinterpret_cast<std::vector<RECT>*>(found)->push_back(info.rcMonitor);
  }
  return TRUE;
}

// The monitors from left to right, each as its whole area.
std::vector<RECT> MonitorsFromLeft() {
  std::vector<RECT> monitors;
  EnumDisplayMonitors(nullptr, nullptr, &CollectMonitor, reinterpret_cast<LPARAM>(&monitors));
  // The enumeration promises no order, so the sort is what makes index 0 the left monitor, as the
  // test parameter expects.
  std::sort(monitors.begin(), monitors.end(),
            [](const RECT& a, const RECT& b) { return a.left < b.left; });
  return monitors;
}

// A window that touches no monitor gives a null handle. The call then fails and the result is the
// zeroed rectangle, which matches no real monitor.
RECT MonitorOf(HWND window) {
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONULL), &info);
  return info.rcMonitor;
}

// RECT has neither an equality operator nor a readable printout, so the tests compare and report
// rectangles as these strings.
std::string Describe(const RECT& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" +
         std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}

// Compares midpoints and allows one pixel for integer division. A window 301 wide on a monitor
// from 0 to 1024 goes to 361, ends at 662 and has its midpoint at 511, against 512.
void ExpectCentredOn(const RECT& monitor, const RECT& window, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_NEAR((monitor.left + monitor.right) / 2, (window.left + window.right) / 2, 1)
      << "window " << Describe(window) << " on monitor " << Describe(monitor);
  EXPECT_NEAR((monitor.top + monitor.bottom) / 2, (window.top + window.bottom) / 2, 1)
      << "window " << Describe(window) << " on monitor " << Describe(monitor);
}

RECT BoundsOf(HWND window) {
  RECT bounds;
  GetWindowRect(window, &bounds);
  return bounds;
}

// The parameter is the monitor the main window is on, counted from the left.
class TwoMonitorTest : public winetest::MainWindowFixture,
                       public testing::WithParamInterface<int> {
 protected:
  // Near the monitor's top-left corner, so that a window centred on the main window instead
  // of its monitor shows too.
  void PutMainWindowOn(const RECT& monitor) {
    // The flags make the call ignore the zero size and the null insert-after window, so only the
    // position changes.
    SetWindowPos(main.Handle(), nullptr, monitor.left + 20, monitor.top + 20, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER);
    PumpMessages();
  }
};

TEST_P(TwoMonitorTest, DialogsAndBoxesOpenCentredOnTheMonitorOfTheMainWindow) {
  const std::vector<RECT> monitors = MonitorsFromLeft();
  ASSERT_EQ(2u, monitors.size()) << "the display must offer two monitors";
  const RECT& monitor = monitors[static_cast<size_t>(GetParam())];
  PutMainWindowOn(monitor);
  // Stops here if the window did not land on the chosen monitor, since every later check measures
  // against that one.
  ASSERT_EQ(Describe(monitor), Describe(MonitorOf(main.Handle())));

  Seed(3);
  Read();
  DoubleClickRow(1);
  ASSERT_TRUE(edit.IsVisible());
  ExpectCentredOn(monitor, BoundsOf(edit.Handle()), "properties");
  Click(edit.cancelEB.Handle());
  PumpMessages();

  Click(main.AboutB.Handle());
  PumpMessages();
  ASSERT_TRUE(about.IsVisible());
  ExpectCentredOn(monitor, BoundsOf(about.Handle()), "about");
  Click(about.okAB.Handle());
  PumpMessages();

  main.Session().MoveToNumber();
  PumpMessages();
  ASSERT_TRUE(moveTo.IsVisible());
  ExpectCentredOn(monitor, BoundsOf(moveTo.Handle()), "move to");
  Click(moveTo.cancelLB.Handle());
  PumpMessages();

  // The dialog is only opened and cancelled, so a call to either callback fails the test.
  find.Open(
      main, "",
      [](const std::string&) {
        ADD_FAILURE() << "nothing is looked for";
        return false;
      },
      [](const std::string&) { ADD_FAILURE() << "nothing is found"; });
  PumpMessages();
  ASSERT_TRUE(find.IsVisible());
  ExpectCentredOn(monitor, BoundsOf(find.Handle()), "find");
  Click(find.cancelLB.Handle());
  PumpMessages();

  main.Reg.SetText(key.Path() + "\\nothing here");
  // The answer is arranged before the read, because a message box holds up the code that shows it
  // until it is answered.
  boxes.Press("OK");
  Read();
  ASSERT_EQ(std::vector<std::string>{"Invalid registry name!"}, boxes.SeenTexts());
  // The box is gone by now, so its bounds come from the record made while it was up. The assertion
  // above ensures that there is an entry 0.
  ExpectCentredOn(monitor, boxes.Seen()[0].bounds, "message box");
}

// The main window centres itself, as the dialogs do, on the monitor it is on when it first
// shows: here the one the system put it on.
TEST_P(TwoMonitorTest, TheMainWindowFirstShowsCentredOnItsMonitor) {
  const std::vector<RECT> monitors = MonitorsFromLeft();
  ASSERT_EQ(2u, monitors.size()) << "the display must offer two monitors";
  const RECT& monitor = monitors[static_cast<size_t>(GetParam())];
  // Declared before the window that refers to it, so it is destroyed after it.
  channels::ChannelTable ownTable;
  TMain window(ownTable, {win32Registry, registry::LocalMachine()}, watch);
  // Placed off centre while still unshown, so the check passes only if showing the window moves
  // it.
  SetWindowPos(window.Handle(), nullptr, monitor.left + 20, monitor.top + 20, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  window.Show();
  PumpMessages();
  ExpectCentredOn(monitor, BoundsOf(window.Handle()), "main window");
}

// Runs each test once per monitor. The names replace the plain index in the test's full name and
// must be unique.
INSTANTIATE_TEST_SUITE_P(MainWindowOn, TwoMonitorTest, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& monitor) {
                           return monitor.param == 0 ? std::string("FirstMonitor")
                                                  : std::string("SecondMonitor");
                         });

}  // namespace
