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


  winetest::TestKey key{CurrentTestName()};
  registry::Win32KeyWatch watch;
  channels::ListWatch list;
};

TEST_F(ListWatchProcessTest, AnotherProgramRenamingAChannelIsAChangeUntilArmedAgain) {
  ASSERT_TRUE(list.Arm(Tuner()));
  ASSERT_FALSE(list.ChangedSince(Tuner()));

  ASSERT_EQ(0u, Reg("add " + Hklm(Tuner() + "\\1") + " /v \"Channel Name\" /d Renamed /f"));

  EXPECT_EQ(std::string("Renamed") + '\0', key.Value("Tuner\\1", "Channel Name"))
      << "the change is where the program reads";
  EXPECT_TRUE(list.ChangedSince(Tuner()));
  ASSERT_TRUE(list.Arm(Tuner()));
  EXPECT_FALSE(list.ChangedSince(Tuner()));
}

TEST_F(ListWatchProcessTest, AnotherProgramsChangesBesideOrAboveTheTunerKeyAreNone) {
  ASSERT_TRUE(list.Arm(Tuner()));

  ASSERT_EQ(0u, Reg("add " + Hklm(key.Path() + "\\Beside") + " /v \"Channel Name\" /d New /f"));
  ASSERT_EQ(0u, Reg("add " + Hklm(key.Path()) + " /v \"Channel Range\" /t REG_DWORD /d 7 /f"));
  ASSERT_EQ(0u, Reg("add " + Hklm(key.Path() + "\\Tuner2") + " /f"));

  EXPECT_FALSE(list.ChangedSince(Tuner()));
  ASSERT_EQ(0u, Reg("add " + Hklm(Tuner() + "\\2") + " /v 2 /d \"new data\" /f"));
  EXPECT_TRUE(list.ChangedSince(Tuner())) << "the watch still watches";
}

// The other program rewrote the list from scratch: a change, also when it wrote the list
// back as it was. Arming again watches the new key.
TEST_F(ListWatchProcessTest, AnotherProgramDeletingTheTunerKeyAndWritingItAgainIsAChange) {
  ASSERT_TRUE(list.Arm(Tuner()));

  ASSERT_EQ(0u, Reg("delete " + Hklm(Tuner()) + " /f"));
  ASSERT_EQ(0u, Reg("add " + Hklm(Tuner()) + " /v \"Channel Range\" /t REG_DWORD /d 2 /f"));

  EXPECT_TRUE(list.ChangedSince(Tuner()));
  ASSERT_TRUE(list.Arm(Tuner()));
  EXPECT_FALSE(list.ChangedSince(Tuner()));
  ASSERT_EQ(0u, Reg("add " + Hklm(Tuner() + "\\0") + " /v \"Channel Name\" /d Again /f"));
  EXPECT_TRUE(list.ChangedSince(Tuner()));
}

}  // namespace
