// corvane.exe told of another program's changes to the list, as a user meets them. The other
// programs are Wine's reg.exe and regedit, which write the registry, and this process, which
// answers the program's boxes by pressing their buttons with BM_CLICK and types and clicks
// through the system's input queue.
#include "tests/exe/StartedExe.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace startedexe;
using winetest::Hklm;
using winetest::Reg;

const char* const ReadAgain =
    "The channel list in the registry has changed since it was read. Read it again?";

// How long a question that must not come is waited for: the registry's notice reaches the
// program within milliseconds.
const DWORD QuietTime = 1500;

std::string TestName() {
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  return std::string(info->test_suite_name()) + "." + info->name();
}

// The texts of a box, one after another.
std::string BoxText(HWND box) {
  std::string text;
  for (HWND child : ChildrenOf(box)) {
    if (lstrcmpiA(ClassOf(child).c_str(), "Static") == 0) {
      text += TextOf(child);
    }
  }
  return text;
}

class ChangedElsewhereExeTest : public StartedExeTest {
 protected:
  void StartWithTheListRead(int channels) {
    Seed(channels);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ReadThroughTheButton());
    ASSERT_NO_FATAL_FAILURE(WaitForRows(channels));
  }

  // Waits for the question and presses the button, as a user would.
  void Answer(const char* button, const std::string& question = ReadAgain) const {
    HWND box = WaitFor([this] { return OwnedWindow(true); });
    ASSERT_NE(nullptr, box) << "nothing is asked";
    ASSERT_EQ(question, BoxText(box));
    Sent(ChildOfClass(box, "Button", button), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([box] { return !IsWindowVisible(box); })) << "the question stays open";
  }

  // No box comes for a while; one that comes is closed by No, and fails the test.
  void ExpectNoQuestion(const char* why) const {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < QuietTime) {
      if (HWND box = OwnedWindow(true)) {
        ADD_FAILURE() << why << ": asked \"" << BoxText(box) << "\"";
        Sent(ChildOfClass(box, "Button", "&No"), BM_CLICK, 0, 0);
        return;
      }
      Sleep(20);
    }
  }

  HWND PathBox() const { return Control("Edit"); }

  // The path set in the box as another program sets a text box.
  void Point(const std::string& path) const {
    Sent(PathBox(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
  }

  bool SaveEnabled() const { return IsWindowEnabled(Control("Button", "&Save")) != FALSE; }

  // The first channel moved one place down with Alt+Down, from the keyboard.
  void MoveFirstChannelDown() const {
    winetest::ClickAt(RowCentreOnScreen(0));
    winetest::TypeKeys({VK_MENU, VK_DOWN});
    ASSERT_TRUE(WaitUntil([this] { return SaveEnabled(); })) << "nothing moved";
  }

  void WaitForName(int row, const std::string& name) const {
    WaitUntil([&] { return CellText(row, 1) == name; });
    ASSERT_EQ(name, CellText(row, 1));
  }

  // Asks again every few milliseconds until it holds or the time is up; whether it holds.
  static bool WaitUntil(const std::function<bool()>& holds) {
    return WaitFor([&holds] { return holds() ? GetDesktopWindow() : nullptr; }) != nullptr;
  }

  // As another program renames a channel of the list at the path.
  static void Rename(const std::string& path, int channel, const std::string& name) {
    ASSERT_EQ(0u, Reg("add " + Hklm(path + "\\" + std::to_string(channel)) +
                      " /v \"Channel Name\" /d \"" + name + "\" /f"));
  }

  // Another program imports the REGEDIT4 text, as regedit /S does with a file.
  void Import(const std::string& text) const {
    const std::string file = ImportFile(text);
    const DWORD exitCode = winetest::Run("regedit /S \"" + file + "\"");
    DeleteFileA(file.c_str());
    ASSERT_EQ(0u, exitCode) << text;
  }

  // The same, started and left to run while the test goes on: its process, to wait for.
  static PROCESS_INFORMATION StartImport(const std::string& text) {
    std::string commandLine = "regedit /S \"" + ImportFile(text) + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    EXPECT_TRUE(CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &process));
    return process;
  }

  // The text that names every channel anew, one key after another.
  std::string Renames(int channels, const std::string& prefix) const {
    std::string text;
    for (int channel = 0; channel < channels; ++channel) {
      text += "[HKEY_LOCAL_MACHINE\\" + key.Path() + "\\" + std::to_string(channel) + "]\r\n" +
              "\"Channel Name\"=\"" + prefix + std::to_string(channel) + "\"\r\n\r\n";
    }
    return text;
  }

  // The text that writes the whole list from scratch, as a rescan does.
  std::string Rewrite(int channels, const std::string& prefix) const {
    winetest::StationList list = winetest::Stations(channels);
    for (int channel = 0; channel < channels; ++channel) {
      list.names[static_cast<std::size_t>(channel)] = prefix + std::to_string(channel);
    }
    return Written(list);
  }

  // The text that writes these channels as the whole list, channel 0 first.
  std::string Written(const winetest::StationList& list) const {
    std::string text = "[HKEY_LOCAL_MACHINE\\" + key.Path() + "]\r\n\"Channel Range\"=dword:" +
                       DwordText(static_cast<int>(list.names.size()) - 1) + "\r\n\r\n";
    for (std::size_t channel = 0; channel < list.names.size(); ++channel) {
      const std::string number = std::to_string(channel);
      text += "[HKEY_LOCAL_MACHINE\\" + key.Path() + "\\" + number + "]\r\n" +
              "\"Channel Name\"=\"" + list.names[channel] + "\"\r\n\"" + number + "\"=\"" +
              list.data[channel] + "\"\r\n\r\n";
    }
    return text;
  }

  std::string Deletion() const { return "[-HKEY_LOCAL_MACHINE\\" + key.Path() + "]\r\n\r\n"; }

 private:
  static std::string ImportFile(const std::string& text) {
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    const std::string file = std::string(folder) + "corvane-changes.reg";
    std::ofstream out(file, std::ios::binary);
    out << "REGEDIT4\r\n\r\n" << text;
    return file;
  }

  static std::string DwordText(int value) {
    char text[9];
    wsprintfA(text, "%08x", value);
    return text;
  }
};

// A rescan deletes the list and writes it again, in one go: one question, and after No the list
// is still watched, so that a later change asks again.
TEST_F(ChangedElsewhereExeTest, AfterARescanNoKeepsTheListWatchedAndALaterChangeAsksAgain) {
  ASSERT_NO_FATAL_FAILURE(StartWithTheListRead(3));

  ASSERT_NO_FATAL_FAILURE(Import(Deletion() + Rewrite(3, "Rescanned ")));
  ASSERT_NO_FATAL_FAILURE(Answer("&No"));
  ExpectNoQuestion("the rescan was asked about");
  EXPECT_EQ("Station 1", CellText(1, 1)) << "No reads nothing";

  ASSERT_NO_FATAL_FAILURE(Rename(key.Path(), 1, "Renamed after the rescan"));
  ASSERT_NO_FATAL_FAILURE(Answer("&Yes"));
  ASSERT_NO_FATAL_FAILURE(WaitForName(1, "Renamed after the rescan"));
  EXPECT_EQ("Rescanned 2", CellText(2, 1));
  ASSERT_NO_FATAL_FAILURE(ExitThroughTheButton());
}

// A list deleted and left so is told once; nothing the other program does above it or beside
// it is told, until the list comes back.
TEST_F(ChangedElsewhereExeTest, AListDeletedIsToldOnceAndAgainWhenItComesBack) {
  ASSERT_NO_FATAL_FAILURE(StartWithTheListRead(3));

  ASSERT_EQ(0u, Reg("delete " + Hklm(key.Path()) + " /f"));
  ASSERT_NO_FATAL_FAILURE(Answer("&No"));
  const winetest::TestKey beside(TestName() + " beside");
  ASSERT_EQ(0u, Reg("add " + Hklm(beside.Path() + "\\0") + " /v \"Channel Name\" /d X /f"));
  ExpectNoQuestion("a key beside the deleted list");

  ASSERT_NO_FATAL_FAILURE(Import(Rewrite(2, "Back ")));
  ASSERT_NO_FATAL_FAILURE(Answer("&Yes"));
  ASSERT_NO_FATAL_FAILURE(WaitForRows(2));
  EXPECT_EQ("Back 1", CellText(1, 1));
  ASSERT_NO_FATAL_FAILURE(ExitThroughTheButton());
}

// The tuner's software renames every channel in one burst, while the question is already up:
// the answer covers all of it.
TEST_F(ChangedElsewhereExeTest, ABurstOfChangesAsksOnce) {
  const int channels = 200;
  ASSERT_NO_FATAL_FAILURE(StartWithTheListRead(channels));

  ASSERT_NO_FATAL_FAILURE(Import(Renames(channels, "Renamed ")));
  ASSERT_NO_FATAL_FAILURE(Answer("&No"));
  ExpectNoQuestion("the same burst was asked about again");
  EXPECT_EQ("Station 199", CellText(199, 1)) << "No reads nothing";
  ASSERT_NO_FATAL_FAILURE(ExitThroughTheButton());
}

// Over unsaved edits nothing is asked; once Ctrl+Z leaves nothing unsaved, the change that came
// meanwhile is, once.
TEST_F(ChangedElsewhereExeTest, AChangeDuringUnsavedEditsIsAskedAboutOnceTheyAreUndone) {
  ASSERT_NO_FATAL_FAILURE(StartWithTheListRead(3));
  ASSERT_NO_FATAL_FAILURE(MoveFirstChannelDown());

  ASSERT_NO_FATAL_FAILURE(Rename(key.Path(), 2, "Renamed elsewhere"));
  ExpectNoQuestion("over unsaved edits");
  winetest::TypeKeys({VK_CONTROL, 'Z'});
  ASSERT_NO_FATAL_FAILURE(Answer("&No"));
  EXPECT_FALSE(SaveEnabled());
  winetest::TypeKeys({VK_CONTROL, 'Y'});
  winetest::TypeKeys({VK_CONTROL, 'Z'});
  ExpectNoQuestion("asked again");
  EXPECT_EQ("Station 2", CellText(2, 1)) << "No reads nothing";
  ASSERT_NO_FATAL_FAILURE(ExitThroughTheButton());
}

// The list was saved to a copy, and the path of the list read typed back into the box: the
// question is about the list at the path the box shows, and no answer changes the box.
TEST_F(ChangedElsewhereExeTest, TheQuestionIsAboutTheListInThePathBoxAndLeavesTheBoxAsItIs) {
  const winetest::TestKey copy(TestName() + " copy");
  ASSERT_NO_FATAL_FAILURE(StartWithTheListRead(3));
  ASSERT_NO_FATAL_FAILURE(MoveFirstChannelDown());
  Point(copy.Path());
  winetest::ClickAt(CentreOnScreen(Control("Button", "&Save")));
  ASSERT_TRUE(WaitUntil([this] { return !SaveEnabled(); })) << "not saved";

  Point(key.Path());
  ASSERT_NO_FATAL_FAILURE(Rename(copy.Path(), 1, "Copy renamed"));
  ExpectNoQuestion("the copy, while the box shows the list read");

  Point(copy.Path());
  winetest::ClickAt(RowCentreOnScreen(1));
  winetest::TypeKeys({VK_CONTROL, 'C'});
  ASSERT_NO_FATAL_FAILURE(Answer("&No")) << "the box shows the copy, once a command ran";
  EXPECT_EQ(copy.Path(), TextOf(PathBox()));

  Point(key.Path());
  ASSERT_NO_FATAL_FAILURE(Rename(key.Path(), 2, "Renamed elsewhere"));
  ASSERT_NO_FATAL_FAILURE(Answer("&Yes"));
  ASSERT_NO_FATAL_FAILURE(WaitForName(2, "Renamed elsewhere"));
  EXPECT_EQ("Station 0", CellText(0, 1)) << "the list read, not the copy";
  EXPECT_EQ(key.Path(), TextOf(PathBox()));
  ASSERT_NO_FATAL_FAILURE(ExitThroughTheButton());
}

// Another program renames a channel while the program reads a list of 10,000: the list shows
// the name the read found, and the change is told once the read is through, as any other.
TEST_F(ChangedElsewhereExeTest, AChangeDuringAReadOfTenThousandChannelsIsTold) {
  const int channels = 10000;
  Seed(channels);
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(ReadThroughTheButton());
  ASSERT_TRUE(WaitUntil([this] { return Busy(); })) << "no Read under way";
  winetest::WriteValue(key.Path() + "\\1", "Channel Name", REG_SZ,
                       std::string("Renamed during the read") + '\0');
  ASSERT_TRUE(Busy()) << "the read was through before the change";
  ASSERT_NO_FATAL_FAILURE(WaitForRows(channels));
  EXPECT_EQ("Station 1", CellText(1, 1)) << "read before the change";

  ASSERT_NO_FATAL_FAILURE(Answer("&Yes"));
  ASSERT_NO_FATAL_FAILURE(WaitForName(1, "Renamed during the read"));
  ASSERT_NO_FATAL_FAILURE(ExitThroughTheButton());
}

// The tuner software scanned again: its list in its own order, with new tuning data, one
// station gone and one new. Stations 0 to 4 come back in the order 4, 3, 1, 0.
winetest::StationList Rescan(int channels) {
  winetest::StationList list;
  for (int channel = channels - 1; channel >= 0; --channel) {
    if (channel != 2) {
      list.names.push_back("Station " + std::to_string(channel));
      list.data.push_back("R" + std::to_string(2000 + channel) + "-0123456789ABCDE" +
                          std::to_string(channel % 10) + "xy");
    }
  }
  list.names.insert(list.names.begin() + 1, "New station");
  list.data.insert(list.data.begin() + 1, "R3000-0123456789ABCDE1xy");
  return list;
}

const char* const SaveAnyway =
    "The channel list in the registry has changed since it was read. Save anyway?";

// Read in this order from the question, from "Save anyway?" and from the list's menu: the
// user's order and names on the new tuning data, the new station after them, and a Save then
// writes just that.
TEST_F(ChangedElsewhereExeTest, ReadInThisOrderPutsTheUsersListOnTheRescanWhereverItIsOffered) {
  struct Case {
    const char* name;
    bool edited;  // the first channel moved one place down before the rescan
    std::function<void()> run;
    std::vector<std::string> names;
  };
  const winetest::StationList rescan = Rescan(5);
  const std::vector<Case> cases = {
      {"the question", false, [this] { Answer("Yes, in &my order"); },
       {"Station 0", "Station 1", "Station 3", "Station 4", "New station"}},
      {"Save anyway?", true,
       [this] {
         winetest::ClickAt(CentreOnScreen(Control("Button", "&Save")));
         Answer("Yes, in &my order", SaveAnyway);
       },
       {"Station 1", "Station 0", "Station 3", "Station 4", "New station"}},
      {"the list's menu", true,
       [this] { winetest::RightClickThenType(RowCentreOnScreen(3), {'I'}); },
       {"Station 1", "Station 0", "Station 3", "Station 4", "New station"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartWithTheListRead(5));
    if (c.edited) {
      ASSERT_NO_FATAL_FAILURE(MoveFirstChannelDown());
    }
    ASSERT_NO_FATAL_FAILURE(Import(Deletion() + Written(rescan)));
    c.run();
    ASSERT_NO_FATAL_FAILURE(Answer("OK", "1 channel is new: \"New station\"; it follows yours as "
                                         "channel 4.\n1 channel is no longer in the registry's "
                                         "list: \"Station 2\"."));
    ASSERT_NO_FATAL_FAILURE(WaitForRows(5));
    for (std::size_t row = 0; row < c.names.size(); ++row) {
      EXPECT_EQ(c.names[row], CellText(static_cast<int>(row), 1));
    }
    winetest::ClickAt(CentreOnScreen(Control("Button", "&Save")));
    ASSERT_TRUE(WaitUntil([this] { return !SaveEnabled(); })) << "not saved";
    for (std::size_t channel = 0; channel < c.names.size(); ++channel) {
      const std::string number = std::to_string(channel);
      const auto read = std::find(rescan.names.begin(), rescan.names.end(), c.names[channel]);
      std::string data = rescan.data[static_cast<std::size_t>(read - rescan.names.begin())];
      if (c.names[channel] != "New station") {
        // The flags of the station shown (its digit that of its number), as confirmed.
        const int shown = c.names[channel].back() - '0';
        data[21] = static_cast<char>('0' + (shown & 8) + (shown & 1));
      }
      EXPECT_EQ(c.names[channel] + '\0', key.Value(number, "Channel Name"));
      EXPECT_EQ(data + '\0', key.Value(number, number)) << "the new tuning data";
    }
    ASSERT_NO_FATAL_FAILURE(ExitThroughTheButton());
    EndProgram();
  }
}

// A rescan of 10,000 channels writes for seconds: the question comes once it is through, and
// one rescan is one question. Yes then reads the list as the rescan left it.
TEST_F(ChangedElsewhereExeTest, ARescanOfTenThousandChannelsIsOneQuestionOnceItIsThrough) {
  const int channels = 10000;
  ASSERT_NO_FATAL_FAILURE(StartWithTheListRead(channels));
  const winetest::StationList rescan = Rescan(channels);
  const struct {
    const char* button;
    const char* firstName;
  } answers[] = {{"&No", "Station 0"}, {"&Yes", "Station 9999"}};
  for (const auto& answer : answers) {
    SCOPED_TRACE(answer.button);
    PROCESS_INFORMATION importing = StartImport(Deletion() + Written(rescan));
    HWND box = nullptr;
    for (const DWORD start = GetTickCount(); box == nullptr && GetTickCount() - start < 60000;) {
      box = OwnedWindow(true);
      Sleep(20);
    }
    ASSERT_NE(nullptr, box) << "nothing is asked";
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(importing.hProcess, 0))
        << "asked while the rescan was still writing";
    WaitForSingleObject(importing.hProcess, INFINITE);
    CloseHandle(importing.hThread);
    CloseHandle(importing.hProcess);
    ASSERT_EQ(ReadAgain, BoxText(box));
    Sent(ChildOfClass(box, "Button", answer.button), BM_CLICK, 0, 0);
    ASSERT_NO_FATAL_FAILURE(WaitForName(0, answer.firstName));
    ExpectNoQuestion("one rescan, one question");
  }
  ASSERT_NO_FATAL_FAILURE(WaitForRows(channels));
  EXPECT_EQ("New station", CellText(1, 1));
  ASSERT_NO_FATAL_FAILURE(ExitThroughTheButton());
}

// Save never writes "Channel Range": over a list of another length it offers to put the user's
// list on the new one, or nothing, and writes nothing.
TEST_F(ChangedElsewhereExeTest, ASaveOverAListOfAnotherLengthWritesNothing) {
  ASSERT_NO_FATAL_FAILURE(StartWithTheListRead(5));
  ASSERT_NO_FATAL_FAILURE(MoveFirstChannelDown());
  winetest::StationList longer = winetest::Stations(6);
  longer.names[0] = "Rescanned 0";
  ASSERT_NO_FATAL_FAILURE(Import(Deletion() + Written(longer)));
  winetest::ClickAt(CentreOnScreen(Control("Button", "&Save")));
  HWND box = WaitFor([this] { return OwnedWindow(true); });
  ASSERT_NE(nullptr, box) << "nothing is asked";
  EXPECT_EQ("The channel list in the registry has changed since it was read. It now has 6 "
            "channels instead of 5, so saving would leave a mix of both lists. Read it again in "
            "your order?",
            BoxText(box));
  EXPECT_EQ(nullptr, ChildOfClass(box, "Button", "&Yes")) << "saving is no answer";
  ASSERT_NE(nullptr, ChildOfClass(box, "Button", "Yes, in &my order"));
  Sent(ChildOfClass(box, "Button", "&No"), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([box] { return !IsWindowVisible(box); }));
  EXPECT_EQ(std::string("Rescanned 0") + '\0', key.Value("0", "Channel Name")) << "not written";
  EXPECT_EQ(std::string("Station 5") + '\0', key.Value("5", "Channel Name"));
  EXPECT_TRUE(SaveEnabled());
}

}  // namespace
