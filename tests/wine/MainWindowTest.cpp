/*
 * Drives the main window by button clicks, method calls and window messages, then checks its
 * controls, the boxes it raised and the values left in the registry. Most tests follow one path:
 * seed a key, read it into the rows, move a channel so that there is something to save, then close
 * the window. Answers to message boxes are queued before the click that raises them, and are used
 * in that order. The tests run on the real registry, except for a fixture that puts one in memory
 * under the same window so that a chosen write fails.
 */
#include "tests/support/MemoryRegistry.h"
#include "tests/wine/MainWindowFixture.h"

#include <functional>

namespace {

using winetest::BoxAnswerer;
using winetest::Click;
using winetest::CurrentTestName;
using winetest::DataFor;
using winetest::PumpMessages;
using winetest::SystemIcon;
using winetest::TestKey;

using MainWindowTest = winetest::MainWindowFixture;

TEST_F(MainWindowTest, StartsWithItsLayoutAndTheFocusInThePathBox) {
  char caption[64] = {};
  GetWindowTextA(main.Handle(), caption, sizeof caption);
  EXPECT_STREQ("Corvane v2.0", caption);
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
  // The name column gets whatever the number column's 70 pixels leave of the list's client width.
  EXPECT_EQ(list.right - 70, main.CHlist.ColumnWidth(1));
  EXPECT_EQ(0, main.CHlist.RowCount());
}

TEST_F(MainWindowTest, ReadFillsTheRowsAndDisablesSave) {
  Seed(10);
  // Save starts out disabled, so it is enabled by hand here; otherwise the check after the read
  // would pass even if reading left the button alone.
  main.SaveB.SetEnabled(true);
  Read();
  ASSERT_EQ(10, main.CHlist.RowCount());
  EXPECT_EQ(std::make_pair(std::string("0"), std::string("Station 0")), Rows()[0]);
  EXPECT_EQ(std::make_pair(std::string("9"), std::string("Station 9")), Rows()[9]);
  // The rows show only number and name, so the channel's data is checked in the table that the
  // window was built on.
  EXPECT_EQ(DataFor(4), table.Channels[4].Data);
  EXPECT_FALSE(main.SaveB.IsEnabled());
  EXPECT_TRUE(boxes.Seen().empty());
}

TEST_F(MainWindowTest, AMissingTunerKeyIsAWarningCentredOnTheScreenThatEnterOrEscapeAnswer) {
  main.Reg.SetText(key.Path() + "\\nothing here");
  // One answer for each of the three reads below, in this order: the button, Enter, Escape.
  boxes.Press("OK");
  boxes.PressKey(VK_RETURN);
  boxes.PressKey(VK_ESCAPE);
  for (int read = 0; read < 3; ++read) {
    Read();
  }
  ASSERT_EQ(3u, boxes.Seen().size());
  for (const winetest::SeenBox& box : boxes.Seen()) {
    EXPECT_EQ("Warning", box.caption);
    EXPECT_EQ(SystemIcon::Warning, box.icon);
    EXPECT_EQ("Invalid registry name!", box.text);
    EXPECT_EQ(std::vector<std::string>{"OK"}, box.buttons);
    // Halving whole pixels rounds, so a centred box may be one pixel off when a width or height is
    // odd.
    EXPECT_NEAR(GetSystemMetrics(SM_CXSCREEN) / 2, (box.bounds.left + box.bounds.right) / 2, 1);
    EXPECT_NEAR(GetSystemMetrics(SM_CYSCREEN) / 2, (box.bounds.top + box.bounds.bottom) / 2, 1);
  }
  EXPECT_EQ(0, main.CHlist.RowCount());
  EXPECT_TRUE(main.IsEnabled()) << "every answer closed the box";
}

TEST_F(MainWindowTest, ExitWithNothingToSaveClosesAtOnce) {
  Click(main.ExitB.Handle());
  PumpMessages();
  EXPECT_TRUE(boxes.Seen().empty());
  EXPECT_FALSE(IsWindow(main.Handle()));
}

TEST_F(MainWindowTest, TheCloseBoxAsksNothingAndWritesNothingEvenWithADialogOpen) {
  Seed(2);
  Read();
  SelectRow(0);
  // Leaves an unsaved change. Without one the window would have nothing to ask about, and the
  // absence of a box would prove nothing.
  main.MoveChannelDown();
  ASSERT_TRUE(main.SaveB.IsEnabled());
  Click(main.AboutB.Handle());
  PumpMessages();
  ASSERT_FALSE(main.IsEnabled());
  // The task bar's Close reaches the disabled main window as this command.
  SendMessageA(main.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
  PumpMessages();
  EXPECT_FALSE(IsWindow(main.Handle()));
  EXPECT_TRUE(boxes.Seen().empty());
  // The move put Station 1 in row 0, so a save would have left that name here. Values come back
  // with their terminating null, hence the added '\0'.
  EXPECT_EQ(std::string("Station 0") + '\0', key.Value("0", "Channel Name"));
}

TEST_F(MainWindowTest, ExitAfterAChangeAsksAndSavesOnlyOnYes) {
  // One way of answering the question: how labels the trace and ends the name of the case's key,
  // answer queues the reply, and saves tells whether the registry must then hold the moved order.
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
    // Each case has its own key, table and window: a case that saves swaps the stored channels,
    // and its Exit destroys the window.
    TestKey own(CurrentTestName() + "." + c.how);
    own.SeedChannels({"First", "Second"}, {DataFor(0), DataFor(1)});
    BoxAnswerer answers;
    channels::ChannelTable ownTable;
    TMain window(ownTable, {win32Registry, registry::LocalMachine()}, watch);
    window.Show();
    window.Reg.SetText(own.Path());
    Click(window.ReadB.Handle());
    window.CHlist.SelectRow(0);
    window.MoveChannelDown();
    ASSERT_TRUE(window.SaveB.IsEnabled());
    // Must come before the click on Exit, which raises the question.
    c.answer(answers);
    Click(window.ExitB.Handle());
    PumpMessages();
    ASSERT_EQ(1u, answers.Seen().size());
    EXPECT_EQ("Confirm", answers.Seen()[0].caption);
    EXPECT_EQ(SystemIcon::Question, answers.Seen()[0].icon);
    EXPECT_EQ("Save changes?", answers.Seen()[0].text);
    EXPECT_EQ((std::vector<std::string>{"&Yes", "&No"}), answers.Seen()[0].buttons);
    EXPECT_FALSE(IsWindow(window.Handle()));
    // Moving row 0 down turns First, Second into Second, First. After a save key 0 holds Second,
    // and key 1 holds First's data, DataFor(0), in a value named after the key's number, "1".
    EXPECT_EQ(c.saves ? std::string("Second") + '\0' : std::string("First") + '\0',
              own.Value("0", "Channel Name"));
    EXPECT_EQ((c.saves ? DataFor(0) : DataFor(1)) + '\0', own.Value("1", "1"));
  }
}

// Ids are numbered per window, from the first above IDOK and IDCANCEL: however many windows
// the program makes, a control's id stays within the 16 bits that WM_COMMAND carries it in.
TEST_F(MainWindowTest, EachWindowNumbersItsOwnControls) {
  EXPECT_EQ(101, main.label1.Id());
  EXPECT_EQ(109, main.AboutB.Id());
  EXPECT_EQ(101, edit.previewCB.Id());
  EXPECT_EQ(101, about.okAB.Id());
  // A second window of the same class starts at 101 again, so the numbering does not run on from
  // the window before it.
  TMain another(table, {win32Registry, registry::LocalMachine()}, watch);
  EXPECT_EQ(101, another.label1.Id());
}

// A save at Exit that wrote nothing must not close the window: the edits would be lost.
TEST_F(MainWindowTest, ExitKeepsTheWindowOpenAfterASaveThatCouldNotWriteEveryChannel) {
  Seed(2);
  Read();
  SelectRow(0);
  main.MoveChannelDown();
  // No key of that name can be made: key names have at most 255 characters.
  const std::string unwritable = key.Path() + "\\" + std::string(300, 'x');
  // Changed after the read, so the edited rows stay in the window while the save goes to a path
  // that cannot be created.
  main.Reg.SetText(unwritable);
  // The question comes first, then one error for each of the two channels.
  boxes.Press("&Yes");
  boxes.Press("OK");
  boxes.Press("OK");
  Click(main.ExitB.Handle());
  PumpMessages();
  EXPECT_EQ((std::vector<std::string>{"Save changes?", "Registry not found: " + unwritable + "\\0",
                                      "Registry not found: " + unwritable + "\\1"}),
            boxes.SeenTexts());
  ASSERT_TRUE(IsWindow(main.Handle())) << "the window stays open";
  EXPECT_TRUE(main.SaveB.IsEnabled()) << "nothing was saved";
  EXPECT_EQ("Station 1", main.CHlist.CellText(0, 1));

  // With the path back on the real key, the same edits can still be saved and Exit goes through.
  main.Reg.SetText(key.Path());
  boxes.Press("&Yes");
  Click(main.ExitB.Handle());
  PumpMessages();
  EXPECT_FALSE(IsWindow(main.Handle()));
  EXPECT_EQ(std::string("Station 1") + '\0', key.Value("0", "Channel Name"));
  EXPECT_EQ(DataFor(0) + '\0', key.Value("1", "1"));
}

// The main window over a registry held in memory, which can refuse a write as the real one
// cannot be made to on demand.
struct MemoryRegistryHolder {
  test_support::MemoryRegistry memory;
};

// The order of the bases matters: they are built from left to right and destroyed in reverse, so
// the memory registry exists before the window fixture takes a reference to it and outlives the
// windows that use it.
class MainWindowOverMemoryTest : protected MemoryRegistryHolder,
                                 public winetest::MainWindowFixture {
 protected:
  MainWindowOverMemoryTest() : MainWindowFixture(memory) {}

  std::string Path(int channel) const { return key.Path() + "\\" + std::to_string(channel); }

  void SeedMemory(int count) {
    // Holds the highest channel number, not the count: four channels give 3. The count must be at
    // least 1, since 0 would wrap round to the largest 32-bit value.
    memory.SetRaw(key.Path(), "Channel Range",
                  test_support::Dword(static_cast<std::uint32_t>(count - 1)));
    for (int channel = 0; channel < count; ++channel) {
      memory.SetRaw(Path(channel), "Channel Name",
                    test_support::Sz("Station " + std::to_string(channel)));
      memory.SetRaw(Path(channel), std::to_string(channel), test_support::Sz(DataFor(channel)));
    }
  }

  // A value that is not there reads as a default StoredValue, so the test fails on a comparison
  // instead of on an empty optional.
  test_support::StoredValue Stored(int channel, const std::string& name) const {
    return memory.Raw(Path(channel), name).value_or(test_support::StoredValue{});
  }
};

TEST_F(MainWindowOverMemoryTest, AFailedSaveOnExitIsReportedAndTheWindowStaysOpen) {
  SeedMemory(4);
  // Only writing this one value is refused; the read that follows still finds all four channels.
  memory.FailWrite(Path(1), "Channel Name");
  Read();
  ASSERT_EQ(4, main.CHlist.RowCount());
  SelectRow(0);
  main.Session().MoveToBottom();  // every channel changes: rows 1, 2, 3, 0
  boxes.Press("&Yes");
  boxes.Press("OK");
  Click(main.ExitB.Handle());
  PumpMessages();

  // One question and one error: the save stops at the first refused value, unlike the keys that
  // could not be created above, which are reported channel by channel.
  ASSERT_EQ(2u, boxes.Seen().size());
  EXPECT_EQ("Save changes?", boxes.Seen()[0].text);
  EXPECT_EQ("Corvane v2.0", boxes.Seen()[1].caption);
  EXPECT_EQ("Failed to set data for 'Channel Name'", boxes.Seen()[1].text);
  EXPECT_EQ(SystemIcon::Error, boxes.Seen()[1].icon);
  EXPECT_TRUE(IsWindow(main.Handle()));
  EXPECT_TRUE(main.IsVisible());
  EXPECT_EQ(test_support::Sz("Station 1"), Stored(0, "Channel Name"))
      << "written before the failure";
  EXPECT_EQ(test_support::Sz(DataFor(1)), Stored(0, "0"));
  // Channels 1 to 3 must be as seeded. For channel 1 that covers the data too: the moved list
  // would have put DataFor(2) there.
  for (int channel = 1; channel < 4; ++channel) {
    SCOPED_TRACE(channel);
    EXPECT_EQ(test_support::Sz(DataFor(channel)), Stored(channel, std::to_string(channel)));
    EXPECT_EQ(test_support::Sz("Station " + std::to_string(channel)),
              Stored(channel, "Channel Name"));
  }
}

TEST_F(MainWindowTest, WideningMovesTheButtonsWithTheRightEdgeAndWidensTheList) {
  // Gives a control's rectangle in the main window's client coordinates, so results before and
  // after the resize compare directly. The 2 maps the RECT as two points, its top left and bottom
  // right corners.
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
  const RECT aboutButton = bounds(main.AboutB.Handle());
  const int nameColumn = main.CHlist.ColumnWidth(1);

  RECT outside;
  GetWindowRect(main.Handle(), &outside);
  // The growth differs by axis, 100 across and 40 down, so a control that followed the wrong edge
  // would show. The flags make the call ignore the zero position and the null window order.
  SetWindowPos(main.Handle(), nullptr, 0, 0, outside.right - outside.left + 100,
               outside.bottom - outside.top + 40, SWP_NOMOVE | SWP_NOZORDER);
  PumpMessages();

  EXPECT_EQ(read.left + 100, bounds(main.ReadB.Handle()).left);
  EXPECT_EQ(read.top, bounds(main.ReadB.Handle()).top);
  EXPECT_EQ(save.left + 100, bounds(main.SaveB.Handle()).left);
  EXPECT_EQ(exit.left + 100, bounds(main.ExitB.Handle()).left);
  // Exit follows the bottom edge as well as the right one, while Read, the up button and About
  // keep their top.
  EXPECT_EQ(exit.top + 40, bounds(main.ExitB.Handle()).top);
  EXPECT_EQ(list.right + 100, bounds(main.CHlist.Handle()).right);
  EXPECT_EQ(list.bottom + 40, bounds(main.CHlist.Handle()).bottom);
  // The name column takes all of the added width; the number column stays at 70.
  EXPECT_EQ(nameColumn + 100, main.CHlist.ColumnWidth(1));
  EXPECT_EQ(up.left + 100, bounds(main.upB.Handle()).left);
  EXPECT_EQ(up.top, bounds(main.upB.Handle()).top);
  EXPECT_EQ(aboutButton.left + 100, bounds(main.AboutB.Handle()).left);
  EXPECT_EQ(aboutButton.top, bounds(main.AboutB.Handle()).top);
  EXPECT_EQ(70, main.CHlist.ColumnWidth(0));
}

}  // namespace
