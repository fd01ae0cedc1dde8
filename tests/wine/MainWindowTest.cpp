#include "tests/wine/WineTestSupport.h"
#include "ui/Unit1.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using winetest::BoxAnswerer;
using winetest::Click;
using winetest::PumpMessages;
using winetest::TestKey;

std::string CurrentTestName() {
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  return std::string(info->test_suite_name()) + "." + info->name();
}

// Data strings of 24 bytes whose flags digit (offset 21) varies.
std::string DataFor(int channel) {
  return "T" + std::to_string(1000 + channel) + "-0123456789ABCDE" + std::to_string(channel % 10) +
         "xy";
}

class MainWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    Main = &main;
    main.Show();
    main.Reg.SetText(key.Path());
    PumpMessages();
  }

  void TearDown() override { Main = nullptr; }

  void SeedTen() {
    std::vector<std::string> names;
    std::vector<std::string> data;
    for (int channel = 0; channel < 10; ++channel) {
      names.push_back("Station " + std::to_string(channel));
      data.push_back(DataFor(channel));
    }
    key.SeedChannels(names, data);
  }

  void Read() {
    Click(main.ReadB.Handle());
    PumpMessages();
  }

  std::vector<std::pair<std::string, std::string>> Rows() const {
    std::vector<std::pair<std::string, std::string>> rows;
    for (int row = 0; row < main.CHlist.RowCount(); ++row) {
      rows.emplace_back(main.CHlist.CellText(row, 0), main.CHlist.CellText(row, 1));
    }
    return rows;
  }

  void SelectRow(int row) {
    main.CHlist.SelectRow(row);
    PumpMessages();
  }

  TestKey key{CurrentTestName()};
  BoxAnswerer boxes;
  channels::ChannelTable table;
  TMain main{table};
};

TEST_F(MainWindowTest, StartsWithItsLayoutAndTheFocusInThePathBox) {
  RECT outside;
  GetWindowRect(main.Handle(), &outside);
  EXPECT_EQ(688, outside.right - outside.left);
  EXPECT_EQ(431, outside.bottom - outside.top);
  EXPECT_EQ(main.Reg.Handle(), GetFocus());
  EXPECT_FALSE(main.SaveB.IsEnabled());
  EXPECT_FALSE(main.upB.IsEnabled());
  EXPECT_FALSE(main.downB.IsEnabled());
  EXPECT_TRUE(main.AboutB.IsEnabled());
  EXPECT_EQ(70, main.CHlist.ColumnWidth(0));
  RECT list;
  GetClientRect(main.CHlist.Handle(), &list);
  EXPECT_EQ(list.right - 70, main.CHlist.ColumnWidth(1));
  EXPECT_EQ(0, main.CHlist.RowCount());
}

TEST_F(MainWindowTest, ReadFillsTheRowsAndDisablesSave) {
  SeedTen();
  main.SaveB.SetEnabled(true);
  Read();
  ASSERT_EQ(10, main.CHlist.RowCount());
  EXPECT_EQ(std::make_pair(std::string("0"), std::string("Station 0")), Rows()[0]);
  EXPECT_EQ(std::make_pair(std::string("9"), std::string("Station 9")), Rows()[9]);
  EXPECT_EQ(DataFor(4), table.Channels[4].Data);
  EXPECT_FALSE(main.SaveB.IsEnabled());
  EXPECT_TRUE(boxes.Seen().empty());
}

TEST_F(MainWindowTest, AMissingTunerKeyIsAWarning) {
  main.Reg.SetText(key.Path() + "\\nothing here");
  boxes.Press("OK");
  Read();
  ASSERT_EQ(1u, boxes.Seen().size());
  EXPECT_EQ("Warning", boxes.Seen()[0].caption);
  EXPECT_EQ("Invalid registry name!", boxes.Seen()[0].text);
  EXPECT_EQ(0, main.CHlist.RowCount());
}

TEST_F(MainWindowTest, AMissingChannelKeyIsAnErrorAndTheReadGoesOn) {
  SeedTen();
  RegDeleteKeyA(HKEY_LOCAL_MACHINE, (key.Path() + "\\4").c_str());
  boxes.Press("OK");
  Read();
  ASSERT_EQ(1u, boxes.Seen().size());
  EXPECT_EQ("Error", boxes.Seen()[0].caption);
  EXPECT_EQ("Registry not found: " + key.Path() + "\\4", boxes.Seen()[0].text);
  ASSERT_EQ(9, main.CHlist.RowCount());
  EXPECT_EQ("5", Rows()[4].first);
  EXPECT_EQ(5, main.RowChannel(4));
}

TEST_F(MainWindowTest, AFailureEndsTheReadInTheFailureReport) {
  SeedTen();
  key.SetValue("3", "Channel Name", REG_BINARY, "\x01\x02");
  Read();
  ASSERT_EQ(1u, boxes.Seen().size());
  EXPECT_EQ("Corvane v2.0", boxes.Seen()[0].caption);
  EXPECT_TRUE(boxes.Seen()[0].hasStopIcon);
  EXPECT_EQ("Invalid data type for 'Channel Name'", boxes.Seen()[0].text);
  EXPECT_EQ(3, main.CHlist.RowCount());
  EXPECT_TRUE(IsWindow(main.Handle()));
}

TEST_F(MainWindowTest, ARefusedResizeIsReportedWithAFullStop) {
  key.SetDword("", "Channel Range", 10000);
  Read();
  ASSERT_EQ(1u, boxes.Seen().size());
  EXPECT_EQ("Range check error.", boxes.Seen()[0].text);
}

TEST_F(MainWindowTest, ExitWithNothingToSaveClosesAtOnce) {
  Click(main.ExitB.Handle());
  PumpMessages();
  EXPECT_TRUE(boxes.Seen().empty());
  EXPECT_FALSE(IsWindow(main.Handle()));
}

TEST_F(MainWindowTest, ExitAfterAChangeAsksAndSavesOnlyOnYes) {
  struct Case {
    const char* how;
    std::function<void(BoxAnswerer&)> answer;
    bool saves;
  };
  const Case cases[] = {
      {"Yes", [](BoxAnswerer& b) { b.Press("&Yes"); }, true},
      {"Enter", [](BoxAnswerer& b) { b.PressKey(VK_RETURN); }, true},
      {"No", [](BoxAnswerer& b) { b.Press("&No"); }, false},
      {"Escape", [](BoxAnswerer& b) { b.PressKey(VK_ESCAPE); }, false},
      {"title bar", [](BoxAnswerer& b) { b.CloseByTitleBar(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    TestKey own(CurrentTestName() + "." + c.how);
    own.SeedChannels({"First", "Second"}, {DataFor(0), DataFor(1)});
    BoxAnswerer answers;
    channels::ChannelTable ownTable;
    TMain window(ownTable);
    window.Show();
    window.Reg.SetText(own.Path());
    Click(window.ReadB.Handle());
    window.CHlist.SelectRow(0);
    window.MoveChannelDown();
    ASSERT_TRUE(window.SaveB.IsEnabled());
    c.answer(answers);
    Click(window.ExitB.Handle());
    PumpMessages();
    ASSERT_EQ(1u, answers.Seen().size());
    EXPECT_EQ("Confirm", answers.Seen()[0].caption);
    EXPECT_EQ("Save changes?", answers.Seen()[0].text);
    EXPECT_FALSE(IsWindow(window.Handle()));
    EXPECT_EQ(c.saves ? std::string("Second") + '\0' : std::string("First") + '\0',
              own.Value("0", "Channel Name"));
    EXPECT_EQ((c.saves ? DataFor(0) : DataFor(1)) + '\0', own.Value("1", "1"));
  }
}

TEST_F(MainWindowTest, WideningMovesTheRightHandButtonsAndWidensTheList) {
  auto bounds = [this](HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, main.Handle(), reinterpret_cast<POINT*>(&r), 2);
    return r;
  };
  const RECT read = bounds(main.ReadB.Handle());
  const RECT save = bounds(main.SaveB.Handle());
  const RECT exit = bounds(main.ExitB.Handle());
  const RECT list = bounds(main.CHlist.Handle());
  const RECT up = bounds(main.upB.Handle());
  const RECT about = bounds(main.AboutB.Handle());
  const int nameColumn = main.CHlist.ColumnWidth(1);

  RECT outside;
  GetWindowRect(main.Handle(), &outside);
  SetWindowPos(main.Handle(), nullptr, 0, 0, outside.right - outside.left + 100,
               outside.bottom - outside.top + 40, SWP_NOMOVE | SWP_NOZORDER);
  PumpMessages();

  EXPECT_EQ(read.left + 100, bounds(main.ReadB.Handle()).left);
  EXPECT_EQ(read.top, bounds(main.ReadB.Handle()).top);
  EXPECT_EQ(save.left + 100, bounds(main.SaveB.Handle()).left);
  EXPECT_EQ(exit.left + 100, bounds(main.ExitB.Handle()).left);
  EXPECT_EQ(exit.top + 40, bounds(main.ExitB.Handle()).top);
  EXPECT_EQ(list.right + 100, bounds(main.CHlist.Handle()).right);
  EXPECT_EQ(list.bottom + 40, bounds(main.CHlist.Handle()).bottom);
  EXPECT_EQ(nameColumn + 100, main.CHlist.ColumnWidth(1));
  EXPECT_EQ(up.left, bounds(main.upB.Handle()).left);
  EXPECT_EQ(about.left, bounds(main.AboutB.Handle()).left);
  EXPECT_EQ(70, main.CHlist.ColumnWidth(0));
}

}  // namespace
