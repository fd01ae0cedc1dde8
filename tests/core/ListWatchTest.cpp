// Whether the list at a path changed since the program armed the watch there, against the
// registry held in memory and, in the Windows build, against the real one.

#include "channels/ChannelTable.h"
#include "channels/KeyWatch.h"
#include "channels/ListWatch.h"
#include "channels/TunerStore.h"
#include "tests/support/RecordingWindow.h"
#include "tests/support/RegistryTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using test_support::Dword;
using test_support::Sz;

class ListWatchTest : public test_support::RegistryTest {
 protected:
  ListWatchTest() : watch_(Registry().MakeWatch()), list_(*watch_, Root()) {}

  // Channels 0 and 1, as the tuner's software writes them.
  void SeedTuner(const std::string& tuner) {
    Registry().SetValue(tuner, "Channel Range", Dword(1));
    for (const char* number : {"0", "1"}) {
      Registry().SetValue(tuner + "\\" + number, "Channel Name", Sz(std::string("Name ") + number));
      Registry().SetValue(tuner + "\\" + number, number, Sz(std::string("data ") + number));
    }
  }

  // As another program renames channel 0.
  void RenameChannelZero(const std::string& tuner, const std::string& name) {
    Registry().SetValue(tuner + "\\0", "Channel Name", Sz(name));
  }

  std::unique_ptr<channels::KeyWatch> watch_;
  channels::ListWatch list_;
};

std::string InUpperCase(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return text;
}

TEST_P(ListWatchTest, AListNeverArmedOrDisarmedHasNotChanged) {
  const std::string tuner = PathTo("Tuner");
  SeedTuner(tuner);
  RenameChannelZero(tuner, "Never armed");
  EXPECT_FALSE(list_.ChangedSince(tuner));

  ASSERT_TRUE(list_.Arm(tuner));
  RenameChannelZero(tuner, "Armed");
  ASSERT_TRUE(list_.ChangedSince(tuner));
  list_.Disarm();
  EXPECT_FALSE(list_.ChangedSince(tuner));
}

TEST_P(ListWatchTest, PathsAreToldApartAsTheRegistryTellsKeysApart) {
  const std::string tuner = PathTo("Tuner");
  const std::string base = Registry().BasePath();
  struct Case {
    const char* name;
    std::string armed;
    std::string asked;
    bool same;
  };
  const std::vector<Case> cases = {
      {"SamePath", tuner, tuner, true},
      {"AskedWithALeadingBackslash", tuner, "\\" + tuner, true},
      {"ArmedWithALeadingBackslash", "\\" + tuner, tuner, true},
      {"AskedInUpperCase", tuner, InUpperCase(tuner), true},
      {"ArmedInUpperCase", InUpperCase(tuner), tuner, true},
      {"AskedWithADoubledBackslash", tuner, base + "\\\\Tuner", true},
      {"AskedWithATrailingBackslash", tuner, tuner + "\\", true},
      {"ALongerName", tuner, tuner + "2", false},
      {"ItsParent", tuner, base, false},
      {"AChannelKey", tuner, tuner + "\\0", false},
      {"Elsewhere", tuner, PathTo("Other"), false},
  };
  SeedTuner(tuner);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(list_.Arm(c.armed));
    EXPECT_FALSE(list_.ChangedSince(c.asked)) << "before the change";
    RenameChannelZero(tuner, c.name);
    EXPECT_EQ(list_.ChangedSince(c.asked), c.same);
  }
}

// Anything another program does to the tuner key or below it changes the list; nothing done
// beside it or above it does.
TEST_P(ListWatchTest, EveryChangeAtOrBelowTheTunerKeyCountsAndNoneElsewhere) {
  using Change = std::function<void(test_support::RegistryUnderTest&, const std::string& base)>;
  struct Case {
    const char* name;
    Change change;
    bool changed;
    // A list of no channels: "Channel Range" -1 and no channel keys.
    bool empty = false;
  };
  const std::vector<Case> cases = {
      {"Nothing", [](auto&, const std::string&) {}, false},
      {"AChannelName",
       [](auto& r, const std::string& b) { r.SetValue(b + "\\Tuner\\1", "Channel Name", Sz("New")); },
       true},
      {"AChannelDataString",
       [](auto& r, const std::string& b) { r.SetValue(b + "\\Tuner\\1", "1", Sz("new data")); },
       true},
      {"TheChannelRange",
       [](auto& r, const std::string& b) { r.SetValue(b + "\\Tuner", "Channel Range", Dword(5)); },
       true},
      {"ANewChannelKey", [](auto& r, const std::string& b) { r.CreateKey(b + "\\Tuner\\2"); },
       true},
      {"AKeyBelowAChannelKey",
       [](auto& r, const std::string& b) { r.CreateKey(b + "\\Tuner\\1\\Fine Tune"); }, true},
      {"AChannelKeyDeleted", [](auto& r, const std::string& b) { r.DeleteKey(b + "\\Tuner\\1"); },
       true},
      {"TheTunerKeyDeleted", [](auto& r, const std::string& b) { r.DeleteKey(b + "\\Tuner"); },
       true},
      {"TheTunerKeyOfNoChannelsDeleted",
       [](auto& r, const std::string& b) { r.DeleteKey(b + "\\Tuner"); }, true, true},
      {"TheTunerKeyDeletedAndWrittenAgainAsItWas",
       [](auto& r, const std::string& b) {
         r.DeleteKey(b + "\\Tuner");
         r.SetValue(b + "\\Tuner", "Channel Range", Dword(0xFFFFFFFF));
       },
       true, true},
      {"AValueBeside",
       [](auto& r, const std::string& b) { r.SetValue(b + "\\Beside", "Channel Name", Sz("New")); },
       false},
      {"AKeyBesideWithALongerName",
       [](auto& r, const std::string& b) { r.SetValue(b + "\\Tuner2", "Channel Range", Dword(1)); },
       false},
      {"AValueOfTheParent",
       [](auto& r, const std::string& b) { r.SetValue(b, "Channel Range", Dword(3)); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string base = PathTo(c.name);
    const std::string tuner = base + "\\Tuner";
    if (c.empty) {
      Registry().SetValue(tuner, "Channel Range", Dword(0xFFFFFFFF));
    } else {
      SeedTuner(tuner);
    }
    Registry().SetValue(base + "\\Beside", "Channel Name", Sz("Beside"));
    ASSERT_TRUE(list_.Arm(tuner));

    c.change(Registry(), base);

    EXPECT_EQ(list_.ChangedSince(tuner), c.changed);
  }
}

TEST_P(ListWatchTest, ArmingAgainForgetsTheChangesBefore) {
  const std::string tuner = PathTo("Tuner");
  SeedTuner(tuner);
  ASSERT_TRUE(list_.Arm(tuner));
  RenameChannelZero(tuner, "First");
  ASSERT_TRUE(list_.ChangedSince(tuner));

  ASSERT_TRUE(list_.Arm(tuner));
  EXPECT_FALSE(list_.ChangedSince(tuner));
  RenameChannelZero(tuner, "Second");
  EXPECT_TRUE(list_.ChangedSince(tuner));
}

TEST_P(ListWatchTest, ArmingAtAPathWithoutATunerKeyWatchesNothing) {
  const std::string tuner = PathTo("Tuner");
  const std::string missing = PathTo("Missing");
  SeedTuner(tuner);
  ASSERT_TRUE(list_.Arm(tuner));

  EXPECT_FALSE(list_.Arm(missing));

  RenameChannelZero(tuner, "Changed");
  Registry().SetValue(missing, "Channel Range", Dword(1));
  EXPECT_FALSE(list_.ChangedSince(tuner));
  EXPECT_FALSE(list_.ChangedSince(missing));
}

TEST_P(ListWatchTest, AWatchThatCannotStartWatchesNothingAnyMore) {
  const std::string tuner = PathTo("Tuner");
  SeedTuner(tuner);
  ASSERT_TRUE(watch_->Start(Root(), tuner));

  EXPECT_FALSE(watch_->Start(Root(), PathTo("Missing")));

  RenameChannelZero(tuner, "Changed");
  EXPECT_FALSE(watch_->Changed());
}

// The program's own Save writes the list too: the window arms the watch again after it, or
// the next Save would take that for another program's change.
TEST_P(ListWatchTest, TheProgramsOwnSaveIsAChangeUntilArmedAgain) {
  const std::string tuner = PathTo("Tuner");
  SeedTuner(tuner);
  test_support::RecordingWindow window;
  channels::ChannelTable table;
  ASSERT_TRUE(channels::ReadChannels({Backend(), Root()}, tuner, table, window).complete);
  ASSERT_TRUE(list_.Arm(tuner));
  table.Channels[0].Name = "Renamed here";

  ASSERT_TRUE(channels::SaveChannels({Backend(), Root()}, tuner, table, window).everyChannel);

  EXPECT_TRUE(list_.ChangedSince(tuner));
  ASSERT_TRUE(list_.Arm(tuner));
  EXPECT_FALSE(list_.ChangedSince(tuner));
}

INSTANTIATE_TEST_SUITE_P(Registry, ListWatchTest, testing::ValuesIn(test_support::RegistryKinds()),
                         test_support::RegistryKindName);

}  // namespace
