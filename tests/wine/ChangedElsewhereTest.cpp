// The tuner's own software may rewrite the list while the program has it open: a Save then
// asks before it writes over what the other program wrote. The other program here is Wine's
// reg.exe, a process of its own.
#include "tests/wine/MainWindowFixture.h"

#include <ostream>

namespace {

using winetest::Click;
using winetest::DataFor;
using winetest::Hklm;
using winetest::PumpMessages;
using winetest::Reg;
using winetest::TypeKeys;

const char* const Question =
    "The channel list in the registry has changed since it was read. Save anyway?";

class ChangedElsewhereTest : public winetest::MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    Seed(3);
    Read();
    SelectRow(0);
    main.MoveChannelDown();
  }

  // Another program renames a channel in the list that was read.
  void RenameElsewhere(int channel, const std::string& name) {
    ASSERT_EQ(0u, Reg("add " + Hklm(key.Path() + "\\" + std::to_string(channel)) +
                      " /v \"Channel Name\" /d \"" + name + "\" /f"));
  }

  std::string Name(int channel) const {
    return key.Value(std::to_string(channel), "Channel Name");
  }

  void Save() {
    Click(main.SaveB.Handle());
    PumpMessages();
  }
};

TEST_F(ChangedElsewhereTest, ASaveAsksAndNoWritesNothingWhileYesWritesTheList) {
  RenameElsewhere(2, "Renamed elsewhere");
  boxes.Press("&No");
  Save();
  ASSERT_EQ(std::vector<std::string>{Question}, boxes.SeenTexts());
  EXPECT_EQ("Confirm", boxes.Seen()[0].caption);
  EXPECT_EQ((std::vector<std::string>{"&Yes", "Yes, in &my order", "&No"}),
            boxes.Seen()[0].buttons);
  EXPECT_EQ(std::string("Station 0") + '\0', Name(0)) << "nothing written";
  EXPECT_EQ(std::string("Renamed elsewhere") + '\0', Name(2));
  EXPECT_EQ(DataFor(0) + '\0', key.Value("0", "0"));
  EXPECT_TRUE(main.SaveB.IsEnabled());

  boxes.Press("&Yes");
  Save();
  EXPECT_EQ(2u, boxes.Seen().size()) << "asked again: the list is still changed";
  EXPECT_EQ(std::string("Station 1") + '\0', Name(0));
  EXPECT_EQ(std::string("Station 2") + '\0', Name(2)) << "written over, as the user said";
  EXPECT_FALSE(main.SaveB.IsEnabled());

  main.MoveChannelUp();
  Save();
  EXPECT_EQ(2u, boxes.Seen().size()) << "the program's own save is no change by another";
  EXPECT_EQ(std::string("Station 0") + '\0', Name(0));
}

TEST_F(ChangedElsewhereTest, NothingIsAskedForAChangeElsewhereOrASaveToAnotherPlace) {
  ASSERT_EQ(0u, Reg("add " + Hklm(key.Path() + " beside") + " /v \"Channel Name\" /d X /f"));
  Save();
  EXPECT_TRUE(boxes.Seen().empty()) << "a key beside the tuner key";
  EXPECT_EQ(std::string("Station 1") + '\0', Name(0));

  main.MoveChannelUp();
  RenameElsewhere(1, "Renamed elsewhere");
  const winetest::TestKey other(winetest::CurrentTestName() + ".Other");
  main.Reg.SetText(other.Path());
  Save();
  EXPECT_TRUE(boxes.Seen().empty()) << "the user chose another place";
  EXPECT_EQ(std::string("Station 0") + '\0', other.Value("0", "Channel Name"));
  winetest::Reg("delete " + Hklm(key.Path() + " beside") + " /f");
}

TEST_F(ChangedElsewhereTest, AReadTakesTheOtherProgramsListAndAsksNothingAfter) {
  RenameElsewhere(1, "Renamed elsewhere");
  Read();
  EXPECT_EQ("Renamed elsewhere", main.CHlist.CellText(1, 1));
  SelectRow(0);
  main.MoveChannelDown();
  Save();
  EXPECT_TRUE(boxes.Seen().empty());
  EXPECT_EQ(std::string("Renamed elsewhere") + '\0', Name(0));
}

TEST_F(ChangedElsewhereTest, NoAtExitKeepsTheWindowOpenWithTheListUnsaved) {
  RenameElsewhere(2, "Renamed elsewhere");
  boxes.Press("&Yes");
  boxes.Press("&No");
  Click(main.ExitB.Handle());
  PumpMessages();
  EXPECT_EQ((std::vector<std::string>{"Save changes?", Question}), boxes.SeenTexts());
  ASSERT_TRUE(IsWindow(main.Handle()));
  EXPECT_TRUE(main.SaveB.IsEnabled());
  EXPECT_EQ(std::string("Station 0") + '\0', Name(0));
}

// The user saves to another path, one that takes the list or one whose keys the registry
// refuses to create, then types the path the rows came from again: the list there is still
// watched, and a change another program made there meanwhile is still asked about.
struct SavedElsewhere {
  const char* name;
  // Below a key of the test's own.
  std::string path;
  // The "Registry not found" boxes the save there shows, one per channel.
  int refusals;
};

void PrintTo(const SavedElsewhere& saved, std::ostream* out) {
  *out << saved.name;
}

class SaveBackTest : public ChangedElsewhereTest,
                     public testing::WithParamInterface<SavedElsewhere> {};

TEST_P(SaveBackTest, ASaveBackAfterASaveElsewhereAsksAndNoKeepsTheOtherProgramsName) {
  const winetest::TestKey elsewhereKey(winetest::CurrentTestName() + ".Elsewhere");
  const std::string elsewhere = elsewhereKey.Path() + GetParam().path;
  main.Reg.SetText(elsewhere);
  for (int box = 0; box < GetParam().refusals; ++box) {
    boxes.Press("OK");
  }
  Save();
  ASSERT_EQ(static_cast<std::size_t>(GetParam().refusals), boxes.Seen().size());
  for (const std::string& text : boxes.SeenTexts()) {
    EXPECT_TRUE(text.starts_with("Registry not found: " + elsewhere)) << text;
  }
  RenameElsewhere(2, "Renamed elsewhere");
  SelectRow(1);
  main.MoveChannelDown();

  main.Reg.SetText(key.Path());
  boxes.Press("&No");
  Save();

  ASSERT_EQ(static_cast<std::size_t>(GetParam().refusals) + 1, boxes.Seen().size());
  EXPECT_EQ(Question, boxes.SeenTexts().back());
  EXPECT_EQ(std::string("Renamed elsewhere") + '\0', Name(2));
  EXPECT_EQ(std::string("Station 0") + '\0', Name(0)) << "nothing written";
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SaveBackTest,
    testing::Values(SavedElsewhere{"ABackupKey", "\\Backup", 0},
                    SavedElsewhere{"ANameTooLong", "\\" + std::string(300, 'x'), 3}),
    [](const testing::TestParamInfo<SavedElsewhere>& param) { return param.param.name; });

// A Read that the failure report stopped leaves the rows read before it, and they are saved
// like any others: the list it read is watched all the same.
TEST_F(ChangedElsewhereTest, ASaveAfterAStoppedReadAsksAndNoKeepsTheOtherProgramsDataString) {
  key.SetValue("3", "Channel Name", REG_DWORD, std::string("\x07\x00\x00\x00", 4));
  ASSERT_EQ(0u, Reg("add " + Hklm(key.Path()) + " /v \"Channel Range\" /t REG_DWORD /d 3 /f"));
  boxes.Press("OK");
  Read();
  ASSERT_EQ(std::vector<std::string>{"Invalid data type for 'Channel Name'"}, boxes.SeenTexts());
  ASSERT_EQ(3, main.CHlist.RowCount());
  SelectRow(0);
  main.MoveChannelDown();
  ASSERT_TRUE(main.SaveB.IsEnabled());
  ASSERT_EQ(0u, Reg("add " + Hklm(key.Path() + "\\0") + " /v 0 /d \"new data\" /f"));

  boxes.Press("&No");
  Save();

  EXPECT_EQ((std::vector<std::string>{"Invalid data type for 'Channel Name'", Question}),
            boxes.SeenTexts());
  EXPECT_EQ(std::string("new data") + '\0', key.Value("0", "0"));
  EXPECT_EQ(std::string("Station 0") + '\0', Name(0));
}

// Told once the list is still: a change by another program while nothing is unsaved asks
// whether to read the list again, as soon as the user is free to answer.
class ReadAgainTest : public winetest::MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    Seed(3);
    Read();
    SetForegroundWindow(main.Handle());
    main.CHlist.Focus();
    PumpMessages();
  }

  void RenameElsewhere(int channel, const std::string& name) {
    ASSERT_EQ(0u, Reg("add " + Hklm(key.Path() + "\\" + std::to_string(channel)) +
                      " /v \"Channel Name\" /d \"" + name + "\" /f"));
  }

  // Long enough for the registry's notice to arrive and the question to be asked.
  static void Wait() { winetest::PumpMessagesFor(1500); }

  static std::vector<std::string> Asked(size_t times) {
    return std::vector<std::string>(
        times, "The channel list in the registry has changed since it was read. Read it again?");
  }
};

TEST_F(ReadAgainTest, AChangeIsToldOnceTheListIsStillAndYesReadsTheList) {
  boxes.Press("&Yes");
  RenameElsewhere(1, "Renamed elsewhere");
  Wait();
  EXPECT_EQ(Asked(1), boxes.SeenTexts());
  EXPECT_EQ((std::vector<std::string>{"Station 0", "Renamed elsewhere", "Station 2"}), Names());
  EXPECT_FALSE(main.SaveB.IsEnabled());
  EXPECT_FALSE(main.Editor().CanUndo()) << "a Read";
}

TEST_F(ReadAgainTest, NoKeepsTheListAndOnlyAnotherChangeAsksAgainWhileSaveStillAsks) {
  boxes.Press("&No");
  RenameElsewhere(1, "Renamed elsewhere");
  Wait();
  Wait();
  EXPECT_EQ(Asked(1), boxes.SeenTexts()) << "one question for one change";
  EXPECT_EQ(winetest::Stations(3).names, Names());

  boxes.Press("&No");
  RenameElsewhere(2, "Renamed again");
  Wait();
  EXPECT_EQ(Asked(2), boxes.SeenTexts());

  main.CHlist.SelectAndFocus(0);
  PumpMessages();
  TypeKeys({VK_MENU, VK_DOWN});
  boxes.Press("&No");
  Click(main.SaveB.Handle());
  PumpMessages();
  ASSERT_EQ(3u, boxes.SeenTexts().size());
  EXPECT_EQ("The channel list in the registry has changed since it was read. Save anyway?",
            boxes.SeenTexts()[2]);
  EXPECT_EQ(std::string("Renamed elsewhere") + '\0', key.Value("1", "Channel Name"));
}

// Over unsaved edits nothing is asked: Save's question covers the change. Once undoing them
// leaves nothing unsaved, the change is asked about, once; a dialog holds a question back.
TEST_F(ReadAgainTest, AChangeOverUnsavedEditsIsAskedAboutOnceTheyAreUndone) {
  main.CHlist.SelectAndFocus(0);
  PumpMessages();
  TypeKeys({VK_MENU, VK_DOWN});
  ASSERT_TRUE(main.SaveB.IsEnabled());
  RenameElsewhere(1, "Renamed elsewhere");
  Wait();
  EXPECT_TRUE(boxes.SeenTexts().empty()) << "Save's question covers it";

  boxes.Press("&No");
  TypeKeys({VK_CONTROL, 'Z'});
  Wait();
  EXPECT_FALSE(main.SaveB.IsEnabled());
  EXPECT_EQ(Asked(1), boxes.SeenTexts()) << "once nothing is unsaved";
  TypeKeys({VK_CONTROL, 'Y'});
  TypeKeys({VK_CONTROL, 'Z'});
  Wait();
  EXPECT_EQ(Asked(1), boxes.SeenTexts()) << "told once";

  Click(main.AboutB.Handle());
  PumpMessages();
  ASSERT_TRUE(about.IsVisible());
  RenameElsewhere(2, "Renamed again");
  Wait();
  EXPECT_EQ(Asked(1), boxes.SeenTexts()) << "not over the dialog";
  boxes.Press("&No");
  TypeKeys({VK_ESCAPE});
  Wait();
  EXPECT_EQ(Asked(2), boxes.SeenTexts()) << "once the dialog is closed";
}

// The registry may refuse to watch the list again after a Save, for another reason than a
// deleted key: nothing can be told of the list from then on, so every Save asks until a Read
// watches it anew. Only the refusal is the test's; the change, the watch and the registry are
// the real ones.
bool refusingWatches = false;

LONG WINAPI RegisterUnlessRefusing(HKEY key, BOOL subtree, DWORD filter, HANDLE event,
                                   BOOL asynchronous) {
  return refusingWatches ? ERROR_NOT_ENOUGH_QUOTA
                         : RegNotifyChangeKeyValue(key, subtree, filter, event, asynchronous);
}

class RefusedWatchTest : public winetest::MainWindowFixture {
 protected:
  RefusedWatchTest() : MainWindowFixture(&RegisterUnlessRefusing) {}

  void SetUp() override {
    MainWindowFixture::SetUp();
    Seed(3);
    Read();
  }

  void TearDown() override {
    refusingWatches = false;
    MainWindowFixture::TearDown();
  }

  void MoveAndSave() {
    SelectRow(0);
    main.MoveChannelDown();
    Click(main.SaveB.Handle());
    PumpMessages();
  }
};

TEST_F(RefusedWatchTest, AListTheRegistryRefusesToWatchAfterASaveAsksAtEverySaveUntilARead) {
  refusingWatches = true;
  MoveAndSave();
  ASSERT_TRUE(boxes.SeenTexts().empty()) << "nothing had changed";
  ASSERT_EQ(0u, Reg("add " + Hklm(key.Path() + "\\2") +
                    " /v \"Channel Name\" /d \"Renamed elsewhere\" /f"));

  boxes.Press("&No");
  MoveAndSave();
  EXPECT_EQ(std::vector<std::string>{Question}, boxes.SeenTexts());
  EXPECT_EQ(std::string("Station 1") + '\0', key.Value("0", "Channel Name")) << "not written";
  EXPECT_EQ(std::string("Renamed elsewhere") + '\0', key.Value("2", "Channel Name"));

  refusingWatches = false;
  Read();
  MoveAndSave();
  EXPECT_EQ(1u, boxes.SeenTexts().size()) << "watched anew by the Read";
  EXPECT_EQ(std::string("Station 0") + '\0', key.Value("0", "Channel Name"));
}

}  // namespace
