// The watch of the channel list against changes that another program makes: Wine's reg.exe,
// started as a process of its own. On 64-bit Windows it is the 32-bit reg.exe, which like this
// test and the program sees the 32-bit view of HKEY_LOCAL_MACHINE\SOFTWARE.

#include "channels/ListWatch.h"
#include "registry/Win32KeyWatch.h"
#include "registry/Win32Registry.h"
#include "tests/wine/WineTestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

using winetest::Hklm;
using winetest::Reg;

std::string CurrentTestName() {
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  return std::string(info->test_suite_name()) + "." + info->name();
}

class ListWatchProcessTest : public testing::Test {
 protected:
  ListWatchProcessTest() : list(watch, registry::LocalMachine()) {
    key.SetDword("Tuner", "Channel Range", 2);
    for (const char* number : {"0", "1", "2"}) {
      key.SetString(std::string("Tuner\\") + number, "Channel Name", std::string("Station ") + number);
      key.SetString(std::string("Tuner\\") + number, number, winetest::DataFor(number[0] - '0'));
    }
    key.SetString("Beside", "Channel Name", "Beside");
  }

  std::string Tuner() const { return key.Path() + "\\Tuner"; }

  // The list at the path read or saved, with nothing else happening meanwhile.
  bool ReadAt(const std::string& path) { return list.ReadAt(list.BeforeRead(path)); }
  bool WrittenAt(const std::string& path) { return list.WrittenAt(list.BeforeSave(path)); }

  // Whether news came of a change to the tuner's list since this was last asked.
  bool TakeNews() {
    list.CollectNews();
    const bool news = list.HasNewsAt(Tuner());
    list.ClearNewsAt(Tuner());
    return news;
  }

  winetest::TestKey key{CurrentTestName()};
  registry::Win32KeyWatch watch;
  channels::ListWatch list;
};

TEST_F(ListWatchProcessTest, AnotherProgramRenamingAChannelIsAChangeUntilSavedAgain) {
  ASSERT_TRUE(ReadAt(Tuner()));
  ASSERT_FALSE(list.ChangedSince(Tuner()));

  ASSERT_EQ(0u, Reg("add " + Hklm(Tuner() + "\\1") + " /v \"Channel Name\" /d Renamed /f"));

  EXPECT_EQ(std::string("Renamed") + '\0', key.Value("Tuner\\1", "Channel Name"))
      << "the change is where the program reads";
  EXPECT_TRUE(list.ChangedSince(Tuner()));
  ASSERT_TRUE(WrittenAt(Tuner()));
  EXPECT_FALSE(list.ChangedSince(Tuner()));
}

TEST_F(ListWatchProcessTest, AnotherProgramsChangesBesideOrAboveTheTunerKeyAreNone) {
  ASSERT_TRUE(ReadAt(Tuner()));

  ASSERT_EQ(0u, Reg("add " + Hklm(key.Path() + "\\Beside") + " /v \"Channel Name\" /d New /f"));
  ASSERT_EQ(0u, Reg("add " + Hklm(key.Path()) + " /v \"Channel Range\" /t REG_DWORD /d 7 /f"));
  ASSERT_EQ(0u, Reg("add " + Hklm(key.Path() + "\\Tuner2") + " /f"));

  EXPECT_FALSE(list.ChangedSince(Tuner()));
  ASSERT_EQ(0u, Reg("add " + Hklm(Tuner() + "\\2") + " /v 2 /d \"new data\" /f"));
  EXPECT_TRUE(list.ChangedSince(Tuner())) << "the watch still watches";
}

// The other program rewrote the list from scratch: a change, also when it wrote the list
// back as it was. Reading again watches the new key.
TEST_F(ListWatchProcessTest, AnotherProgramDeletingTheTunerKeyAndWritingItAgainIsAChange) {
  ASSERT_TRUE(ReadAt(Tuner()));

  ASSERT_EQ(0u, Reg("delete " + Hklm(Tuner()) + " /f"));
  ASSERT_EQ(0u, Reg("add " + Hklm(Tuner()) + " /v \"Channel Range\" /t REG_DWORD /d 2 /f"));

  EXPECT_TRUE(list.ChangedSince(Tuner()));
  ASSERT_TRUE(ReadAt(Tuner()));
  EXPECT_FALSE(list.ChangedSince(Tuner()));
  ASSERT_EQ(0u, Reg("add " + Hklm(Tuner() + "\\0") + " /v \"Channel Name\" /d Again /f"));
  EXPECT_TRUE(list.ChangedSince(Tuner()));
}

// A rescan deletes the tuner key and writes it again, and may stop half way. The loop's event
// wakes for the deletion, for the key's coming back and for every change after, each news once;
// while the key is gone, what the other program does above it or beside it is no news.
TEST_F(ListWatchProcessTest, TheEventWakesForATunerKeyDeletedWrittenAgainAndChangedAfter) {
  ASSERT_TRUE(ReadAt(Tuner()));
  const auto wakes = [this] {
    const std::vector<void*> events = watch.Events();
    return events.size() == 1 && WaitForSingleObject(events[0], 5000) == WAIT_OBJECT_0;
  };

  ASSERT_EQ(0u, Reg("delete " + Hklm(Tuner()) + " /f"));
  EXPECT_TRUE(wakes()) << "deleted";
  EXPECT_TRUE(TakeNews());

  ASSERT_EQ(0u, Reg("add " + Hklm(key.Path() + "\\Beside") + " /v \"Channel Name\" /d New /f"));
  ASSERT_EQ(0u, Reg("add " + Hklm(key.Path()) + " /v \"Channel Range\" /t REG_DWORD /d 7 /f"));
  ASSERT_EQ(0u, Reg("add " + Hklm(key.Path() + "\\Tuner2\\0") + " /v \"Channel Name\" /d X /f"));
  EXPECT_FALSE(TakeNews()) << "beside and above the missing key";

  ASSERT_EQ(0u, Reg("add " + Hklm(Tuner() + "\\0") + " /v \"Channel Name\" /d Back /f"));
  EXPECT_TRUE(wakes()) << "written again";
  EXPECT_TRUE(TakeNews());
  EXPECT_EQ(static_cast<DWORD>(WAIT_TIMEOUT), WaitForSingleObject(watch.Events()[0], 0))
      << "the news is taken";

  ASSERT_EQ(0u, Reg("add " + Hklm(Tuner() + "\\0") + " /v \"Channel Name\" /d Later /f"));
  EXPECT_TRUE(wakes()) << "changed after it came back";
  EXPECT_TRUE(TakeNews());
  EXPECT_TRUE(list.ChangedSince(Tuner())) << "a Save asks";
}

// The registry compares names in upper case, also the code page's letters: the path typed
// again with the other case of a letter is the same list, watched as one.
TEST_F(ListWatchProcessTest, ACodePageLetterInTheOtherCaseIsTheSamePath) {
  const std::string upper = key.Path() + "\\Tuner \xC4";
  const std::string lower = key.Path() + "\\tuner \xE4";
  ASSERT_EQ(0u, Reg("add " + Hklm(upper + "\\0") + " /v \"Channel Name\" /d First /f"));
  HKEY opened = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, lower.c_str(), 0, KEY_READ, &opened))
      << "code page " << GetACP();
  RegCloseKey(opened);
  ASSERT_TRUE(ReadAt(upper));
  ASSERT_TRUE(WrittenAt(Tuner()));

  ASSERT_EQ(0u, Reg("add " + Hklm(lower + "\\0") + " /v \"Channel Name\" /d Second /f"));

  EXPECT_TRUE(list.ChangedSince(lower));
  ASSERT_TRUE(WrittenAt(lower));
  EXPECT_FALSE(list.ChangedSince(upper)) << "saved back under the other spelling";
}

// A loop can wait on the watch: an event for each watched path, signalled by the other
// program's change.
TEST_F(ListWatchProcessTest, EachWatchedPathHasAnEventThatAnotherProgramsChangeSignals) {
  ASSERT_TRUE(ReadAt(Tuner()));
  ASSERT_TRUE(WrittenAt(key.Path() + "\\Beside"));
  const std::vector<void*> events = watch.Events();
  ASSERT_EQ(2u, events.size());
  EXPECT_EQ(static_cast<DWORD>(WAIT_TIMEOUT),
            WaitForMultipleObjects(2, events.data(), FALSE, 0));

  ASSERT_EQ(0u, Reg("add " + Hklm(key.Path() + "\\Beside") + " /v \"Channel Name\" /d New /f"));

  EXPECT_EQ(WAIT_OBJECT_0 + 1, WaitForMultipleObjects(2, events.data(), FALSE, 5000));
  EXPECT_EQ(static_cast<DWORD>(WAIT_TIMEOUT), WaitForSingleObject(events[0], 0));
  ASSERT_TRUE(ReadAt(Tuner()));
  EXPECT_EQ(1u, watch.Events().size()) << "a read watches its path alone";
}

}  // namespace
