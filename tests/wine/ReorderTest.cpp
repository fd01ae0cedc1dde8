#include "tests/wine/MainWindowFixture.h"

#include <commctrl.h>

namespace {

using winetest::Click;
using winetest::DataFor;
using winetest::PumpMessages;
using winetest::PumpMessagesFor;

class ReorderTest : public winetest::MainWindowFixture {
 protected:
  // The station names down the list, and the data string behind each row.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& row : Rows()) {
      names.push_back(row.second);
    }
    return names;
  }

  std::string RowData(int row) const {
    return table.Channels[static_cast<size_t>(main.RowChannel(row))].Data;
  }

  void ExpectCaptionsUnchanged() const {
    for (int row = 0; row < main.CHlist.RowCount(); ++row) {
      EXPECT_EQ(std::to_string(main.RowChannel(row)), main.CHlist.CellText(row, 0));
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
  const Case cases[] = {{10, 0, false, true}, {10, 4, true, true}, {10, 9, true, false},
                        {1, 0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.channels) + " channels, row " + std::to_string(c.row));
    Seed(c.channels);
    key.SetDword("", "Channel Range", static_cast<DWORD>(c.channels - 1));
    Read();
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
  ASSERT_EQ(-1, main.CHlist.SelectedRow());
  EXPECT_TRUE(main.upB.IsEnabled());
  EXPECT_TRUE(main.downB.IsEnabled());
  MouseDown(main.downB);
  MouseUp(main.downB);
  PumpMessages();
  EXPECT_EQ("Station 4", Names()[4]);
  EXPECT_FALSE(main.SaveB.IsEnabled());
}

TEST_F(ReorderTest, HoldingDownWalksTheChannelToTheEndAndStopsByItself) {
  Seed(10);
  Read();
  SelectRow(0);

  MouseDown(main.downB);
  EXPECT_EQ(1, main.CHlist.SelectedRow());
  EXPECT_TRUE(main.downt.IsEnabled());
  EXPECT_EQ(200u, main.downt.Interval());

  main.downtTimer();
  EXPECT_EQ(30u, main.downt.Interval());
  EXPECT_EQ(2, main.CHlist.SelectedRow());
  while (main.downB.IsEnabled()) {
    main.downtTimer();
  }
  EXPECT_EQ(9, main.CHlist.SelectedRow());
  EXPECT_TRUE(main.downt.IsEnabled()) << "no release reaches a disabled button";
  main.downtTimer();
  EXPECT_FALSE(main.downt.IsEnabled());
  EXPECT_EQ(9, main.CHlist.SelectedRow());

  const std::vector<std::string> expected = {"Station 1", "Station 2", "Station 3", "Station 4",
                                             "Station 5", "Station 6", "Station 7", "Station 8",
                                             "Station 9", "Station 0"};
  EXPECT_EQ(expected, Names());
  EXPECT_EQ(DataFor(0), table.Channels[9].Data);
  EXPECT_EQ(DataFor(5), table.Channels[4].Data);
  EXPECT_EQ("Station 0", table.Channels[9].Name);
  ExpectCaptionsUnchanged();
  EXPECT_TRUE(main.SaveB.IsEnabled());
  EXPECT_TRUE(main.upB.IsEnabled());
}

TEST_F(ReorderTest, UpStopsAtTheTopRow) {
  Seed(3);
  Read();
  SelectRow(2);
  MouseDown(main.upB, WM_RBUTTONDOWN);
  main.uptTimer();
  EXPECT_EQ(0, main.CHlist.SelectedRow());
  EXPECT_FALSE(main.upB.IsEnabled());
  main.uptTimer();
  EXPECT_FALSE(main.upt.IsEnabled());
  EXPECT_EQ((std::vector<std::string>{"Station 2", "Station 0", "Station 1"}), Names());
}

TEST_F(ReorderTest, ARowSelectedBeforeTheLastTickIsNotMovedByIt) {
  Seed(10);
  Read();
  SelectRow(8);
  MouseDown(main.downB);  // to the last row: the button is disabled and gets no release
  ASSERT_FALSE(main.downB.IsEnabled());
  SelectRow(3);
  ASSERT_TRUE(main.downB.IsEnabled());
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
  EXPECT_LE(top, 40);
  EXPECT_GE(top + perPage, 41);
  const auto focused = static_cast<int>(
      SendMessageA(main.CHlist.Handle(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
  EXPECT_EQ(0, focused) << "only the selection moves";
}

TEST_F(ReorderTest, AMoveAcrossAMissingKeyExchangesTheRowsChannels) {
  Seed(5);
  RegDeleteKeyA(HKEY_LOCAL_MACHINE, (key.Path() + "\\2").c_str());
  boxes.Press("OK");
  Read();
  ASSERT_EQ(4, main.CHlist.RowCount());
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
  const int order[] = {1, 0, 2, 3, 4, 7, 5, 6, 8, 9};
  for (int channel = 0; channel < 10; ++channel) {
    SCOPED_TRACE(channel);
    const int from = order[channel];
    const std::string name = from == 7 ? highBytes : "Station " + std::to_string(from);
    DWORD type = REG_NONE;
    EXPECT_EQ(name + '\0', key.Value(std::to_string(channel), "Channel Name", &type));
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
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
