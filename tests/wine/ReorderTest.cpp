/*
 * These tests drive the channel list through mouse messages, direct calls to the window's methods
 * and its timers, then check where each channel's name and data ended up. A test seeds the
 * registry key, has the window read it and selects a row before it presses an arrow, because a
 * press acts on the selected row. The outcome is read from three places: the list on screen, the
 * table behind it and, after a save, the registry. Some tests call the timer handlers themselves
 * to step through a hold, while others let real time pass and pump messages.
 */
#include "tests/wine/MainWindowFixture.h"

#include <commctrl.h>

namespace {

using winetest::Click;
using winetest::DataFor;
using winetest::PumpMessages;
using winetest::PumpMessagesFor;

class ReorderTest : public winetest::MainWindowFixture {
 protected:
  // The data string behind a row.
  std::string RowData(int row) const {
    return table.Channels[static_cast<size_t>(main.Editor().RowChannel(row))].Data;
  }

  // A move exchanges names and data between channels, while the number in column 0 stays with its
  // row. Looking the number up through RowChannel() keeps the check valid where rows and channels
  // differ.
  void ExpectCaptionsUnchanged() const {
    for (int row = 0; row < main.CHlist.RowCount(); ++row) {
      EXPECT_EQ(std::to_string(main.Editor().RowChannel(row)), main.CHlist.CellText(row, 0));
    }
  }
};

TEST_F(ReorderTest, SelectingARowSwitchesTheArrowButtons) {
  struct Case {
    int channels;
    int row;
    bool up;
    bool down;
  };
  // Up needs a row above and down a row below: of ten rows, row 0 allows only down and row 9 only
  // up, and a single row allows neither.
  const Case cases[] = {{10, 0, false, true}, {10, 4, true, true}, {10, 9, true, false},
                        {1, 0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.channels) + " channels, row " + std::to_string(c.row));
    Seed(c.channels);
    // The value is the last channel's number, not the count: 10 channels give 9, a single one
    // gives 0.
    key.SetDword("", "Channel Range", static_cast<DWORD>(c.channels - 1));
    Read();
    // Both buttons start in the opposite of the expected state, so the checks pass only if the
    // selection itself switches them.
    main.upB.SetEnabled(!c.up);
    main.downB.SetEnabled(!c.down);
    SelectRow(c.row);
    EXPECT_EQ(c.up, main.upB.IsEnabled());
    EXPECT_EQ(c.down, main.downB.IsEnabled());
  }
}

TEST_F(ReorderTest, UnselectingKeepsTheButtonsAndAPressThenDoesNothing) {
  Seed(10);
  Read();
  SelectRow(4);
  // A click on the empty part of the list clears the selection.
  const int bottom = 350;
  SendMessageA(main.CHlist.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, bottom));
  SendMessageA(main.CHlist.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(200, bottom));
  PumpMessages();
  // Confirms that the click landed below the last row; on a row it would have selected that row
  // instead.
  ASSERT_EQ(-1, main.CHlist.SelectedRow());
  EXPECT_TRUE(main.upB.IsEnabled());
  EXPECT_TRUE(main.downB.IsEnabled());
  MouseDown(main.downB);
  MouseUp(main.downB);
  PumpMessages();
  EXPECT_EQ("Station 4", Names()[4]);
  EXPECT_FALSE(main.SaveB.IsEnabled());
}

TEST_F(ReorderTest, EveryPressWaitsTheFirstDelayBeforeItRepeats) {
  Seed(10);
  Read();
  struct Case {
    const char* arrow;
    gui::PictureButton& button;
    gui::Timer& timer;
    void (TMain::*tick)();
    int step;
  };
  const Case cases[] = {{"up", main.upB, main.upt, &TMain::uptTimer, -1},
                        {"down", main.downB, main.downt, &TMain::downtTimer, +1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arrow);
    // The second case starts on the list the first one reordered, which does no harm since only
    // positions are compared here.
    SelectRow(5);
    MouseDown(c.button);
    (main.*c.tick)();
    // The first tick shortens the interval from 200 to 30. Without that, finding 200 after the
    // next press would not show that the press resets it.
    ASSERT_EQ(30u, c.timer.Interval()) << "the hold repeats";
    MouseUp(c.button);
    EXPECT_FALSE(c.timer.IsEnabled());

    MouseDown(c.button);
    EXPECT_EQ(200u, c.timer.Interval());
    EXPECT_TRUE(c.timer.IsEnabled());
    MouseUp(c.button);
    // Three moves in all: the first press, its one tick and the second press. Up goes from 5 to 2,
    // down from 5 to 8.
    EXPECT_EQ(5 + 3 * c.step, main.CHlist.SelectedRow());
  }
}

// Either mouse button holds an arrow.
TEST_F(ReorderTest, HoldingAnArrowWalksTheChannelToTheEndAndStopsByItself) {
  struct Case {
    const char* name;
    int channels;
    int from;
    int step;
    UINT press;
    std::vector<int> channelsByRow;  // whose name and data string each row holds at the end
  };
  // The carried channel passes the others one by one, and each of them shifts one row the other
  // way: channel 2 carried up from the bottom of three leaves 2, 0, 1.
  const Case cases[] = {
      {"down to the end", 10, 0, +1, WM_LBUTTONDOWN, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}},
      {"up to the top", 3, 2, -1, WM_RBUTTONDOWN, {2, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool up = c.step < 0;
    gui::PictureButton& button = up ? main.upB : main.downB;
    gui::PictureButton& otherButton = up ? main.downB : main.upB;
    gui::Timer& timer = up ? main.upt : main.downt;
    void (TMain::*tick)() = up ? &TMain::uptTimer : &TMain::downtTimer;
    const int end = up ? 0 : c.channels - 1;
    Seed(c.channels);
    Read();
    SelectRow(c.from);

    MouseDown(button, c.press);
    EXPECT_EQ(c.from + c.step, main.CHlist.SelectedRow());
    EXPECT_TRUE(timer.IsEnabled());
    EXPECT_EQ(200u, timer.Interval());

    (main.*tick)();
    EXPECT_EQ(30u, timer.Interval());
    EXPECT_EQ(c.from + 2 * c.step, main.CHlist.SelectedRow());
    // The bound keeps a hold that never reaches the end from looping forever. In the three-row
    // case the press and the first tick already go from row 2 to row 0, so the loop body does not
    // run.
    for (int ticks = 0; button.IsEnabled() && ticks < c.channels; ++ticks) {
      (main.*tick)();
    }
    ASSERT_FALSE(button.IsEnabled()) << "the hold did not reach the end in a tick per channel";
    EXPECT_EQ(end, main.CHlist.SelectedRow());
    EXPECT_TRUE(timer.IsEnabled()) << "no release reaches a disabled button";
    (main.*tick)();
    EXPECT_FALSE(timer.IsEnabled());
    EXPECT_EQ(end, main.CHlist.SelectedRow());

    std::vector<std::string> expectedNames;
    for (int row = 0; row < c.channels; ++row) {
      const int channel = c.channelsByRow[static_cast<size_t>(row)];
      expectedNames.push_back("Station " + std::to_string(channel));
      EXPECT_EQ(DataFor(channel), table.Channels[static_cast<size_t>(row)].Data) << "row " << row;
    }
    EXPECT_EQ(expectedNames, Names());
    EXPECT_EQ("Station " + std::to_string(c.from), table.Channels[static_cast<size_t>(end)].Name);
    ExpectCaptionsUnchanged();
    EXPECT_TRUE(main.SaveB.IsEnabled());
    EXPECT_TRUE(otherButton.IsEnabled());
  }
}

TEST_F(ReorderTest, ARowSelectedBeforeTheLastTickIsNotMovedByIt) {
  Seed(10);
  Read();
  SelectRow(8);
  MouseDown(main.downB);  // to the last row: the button is disabled and gets no release
  ASSERT_FALSE(main.downB.IsEnabled());
  // Selecting row 3 enables the button again while the timer of the old press still runs, so the
  // button's state alone cannot tell the late tick to stop.
  SelectRow(3);
  ASSERT_TRUE(main.downB.IsEnabled());
  // Longer than the first delay of 200 ms, so the pending tick really arrives.
  PumpMessagesFor(300);
  EXPECT_EQ(3, main.CHlist.SelectedRow());
  EXPECT_EQ("Station 3", Names()[3]);
  EXPECT_FALSE(main.downt.IsEnabled());
}

TEST_F(ReorderTest, AQuickClickMovesOncePlaceAndADoubleClickTwo) {
  Seed(10);
  Read();
  SelectRow(5);
  MouseDown(main.upB);
  MouseUp(main.upB);
  EXPECT_FALSE(main.upt.IsEnabled());
  PumpMessagesFor(300);
  EXPECT_EQ(4, main.CHlist.SelectedRow());
  EXPECT_EQ("Station 5", Names()[4]);

  MouseDown(main.downB);
  MouseUp(main.downB);
  // Windows reports the second press of a double click as WM_LBUTTONDBLCLK instead of another
  // WM_LBUTTONDOWN; it must count as a press too, taking the row from 5 to 6.
  MouseDown(main.downB, WM_LBUTTONDBLCLK);
  MouseUp(main.downB);
  PumpMessagesFor(300);
  EXPECT_EQ(6, main.CHlist.SelectedRow());
  EXPECT_EQ("Station 5", Names()[6]);
}

TEST_F(ReorderTest, KeysAndDisabledButtonsMoveNothing) {
  Seed(10);
  Read();
  SelectRow(3);
  main.downB.Focus();
  const WPARAM keys[] = {VK_SPACE, VK_RETURN};
  const UINT messages[] = {WM_KEYDOWN, WM_KEYUP};
  for (const WPARAM pressed : keys) {
    for (const UINT message : messages) {
      PostMessageA(main.downB.Handle(), message, pressed, 0);
    }
  }
  // The posted keys are handled here, while row 3 is still selected and the button enabled; a key
  // that acted as a press would move Station 3.
  PumpMessages();
  SelectRow(0);
  MouseDown(main.upB);
  MouseUp(main.upB);
  PumpMessages();
  EXPECT_EQ(0, main.CHlist.SelectedRow());
  EXPECT_EQ("Station 0", Names()[0]);
  EXPECT_EQ("Station 3", Names()[3]);
  EXPECT_FALSE(main.SaveB.IsEnabled());
}

TEST_F(ReorderTest, AMoveScrollsTheNewRowIntoView) {
  Seed(60);
  Read();
  // Select and focus row 0, as a click on it does.
  LVITEMA item = {};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageA(main.CHlist.Handle(), LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&item));
  PumpMessages();
  for (int move = 0; move < 40; ++move) {
    main.MoveChannelDown();
  }
  const auto top = static_cast<int>(SendMessageA(main.CHlist.Handle(), LVM_GETTOPINDEX, 0, 0));
  const auto perPage =
      static_cast<int>(SendMessageA(main.CHlist.Handle(), LVM_GETCOUNTPERPAGE, 0, 0));
  // Row 40 is visible when it lies between top and top + perPage - 1, hence the two bounds.
  EXPECT_LE(top, 40);
  EXPECT_GE(top + perPage, 41);
  const auto focused = static_cast<int>(
      SendMessageA(main.CHlist.Handle(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
  EXPECT_EQ(0, focused) << "only the selection moves";
}

TEST_F(ReorderTest, AMoveAcrossAMissingKeyExchangesTheRowsChannels) {
  Seed(5);
  RegDeleteKeyA(HKEY_LOCAL_MACHINE, (key.Path() + "\\2").c_str());
  // The answer is queued before the read, which reports the missing key in a message box.
  boxes.Press("OK");
  Read();
  ASSERT_EQ(4, main.CHlist.RowCount());
  // The rows now hold channels 0, 1, 3 and 4, so moving row 1 down exchanges channels 1 and 3 and
  // must leave the empty entry 2 alone, in the table and in the saved registry.
  SelectRow(1);
  main.MoveChannelDown();
  EXPECT_EQ("Station 3", table.Channels[1].Name);
  EXPECT_EQ("Station 1", table.Channels[3].Name);
  EXPECT_EQ(DataFor(1), table.Channels[3].Data);
  EXPECT_TRUE(table.Channels[2].Name.empty());
  Click(main.SaveB.Handle());
  PumpMessages();
  EXPECT_FALSE(key.HasKey("2"));
  EXPECT_EQ(std::string("Station 1") + '\0', key.Value("3", "Channel Name"));
}

TEST_F(ReorderTest, SaveWritesTheNewOrderByteForByte) {
  Seed(10);
  const std::string highBytes = "Caf\xE9 \x80\xFF\xA0";
  key.SetString("7", "Channel Name", highBytes);
  Read();
  SelectRow(7);
  main.MoveChannelUp();
  main.MoveChannelUp();
  SelectRow(0);
  main.MoveChannelDown();
  Click(main.SaveB.Handle());
  PumpMessages();
  EXPECT_FALSE(main.SaveB.IsEnabled());
  // Each entry is the channel whose contents end up at that index. Moving 7 up twice puts it at 5
  // and shifts 5 and 6 down by one; moving 0 down exchanges it with 1.
  const int order[] = {1, 0, 2, 3, 4, 7, 5, 6, 8, 9};
  for (int channel = 0; channel < 10; ++channel) {
    SCOPED_TRACE(channel);
    const int from = order[channel];
    const std::string name = from == 7 ? highBytes : "Station " + std::to_string(from);
    DWORD type = REG_NONE;
    EXPECT_EQ(name + '\0', key.Value(std::to_string(channel), "Channel Name", &type));
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
    // The data value is named after the channel it is stored under, not the one it came from: key
    // 5 holds a value "5" with the data of channel 7.
    EXPECT_EQ(DataFor(from) + '\0', key.Value(std::to_string(channel), std::to_string(channel)));
  }
}

TEST_F(ReorderTest, AHeldButtonRepeatsInRealTime) {
  Seed(40);
  Read();
  SelectRow(0);
  MouseDown(main.downB);
  PumpMessagesFor(500);
  MouseUp(main.downB);
  const int moved = main.CHlist.SelectedRow();
  PumpMessagesFor(100);
  // One move at the press, one at 200 ms, then one every 30 ms: about 11 in 500 ms.
  EXPECT_GE(moved, 5);
  EXPECT_LE(moved, 16);
  EXPECT_EQ(moved, main.CHlist.SelectedRow()) << "the release stops the repeat";
  EXPECT_FALSE(main.downt.IsEnabled());
}

}  // namespace
