// Whether the list at a path changed since the program read or saved it there, against the
// registry held in memory and, in the Windows build, against the real one.

#include "channels/ChannelTable.h"
#include "channels/KeyWatch.h"
#include "channels/ListWatch.h"
#include "channels/TunerStore.h"
#include "tests/support/MemoryKeyWatch.h"
#include "tests/support/MemoryRegistry.h"
#include "tests/support/RecordingWindow.h"
#include "tests/support/RegistryTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Scope = channels::KeyWatch::Scope;
using test_support::Dword;
using test_support::Sz;

class ListWatchTest : public test_support::RegistryTest {
 protected:
  ListWatchTest() : watch_(Registry().MakeWatch()), list_(*watch_, Root()) {}

  // Channels 0 and 1, as the tuner's software writes them.
  void SeedTuner(const std::string& tuner) {
    // The value is the highest channel number, not a count: 1 stands for channels 0 and 1.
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

  // The list at the path read or saved, with nothing else happening meanwhile.
  bool ReadAt(const std::string& path) { return list_.ReadAt(list_.BeforeRead(path)); }
  bool WrittenAt(const std::string& path) { return list_.WrittenAt(list_.BeforeSave(path)); }

  // Must be declared before list_, which is built from *watch_. Members are destroyed in reverse
  // order, so the watch also outlives the list.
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

TEST_P(ListWatchTest, AListNeverReadOrForgottenHasNotChanged) {
  const std::string tuner = PathTo("Tuner");
  SeedTuner(tuner);
  RenameChannelZero(tuner, "Never read");
  EXPECT_FALSE(list_.ChangedSince(tuner));

  ASSERT_TRUE(ReadAt(tuner));
  RenameChannelZero(tuner, "Read");
  ASSERT_TRUE(list_.ChangedSince(tuner));
  list_.Forget();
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
    ASSERT_TRUE(ReadAt(c.armed));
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
    ASSERT_TRUE(ReadAt(tuner));

    c.change(Registry(), base);

    EXPECT_EQ(list_.ChangedSince(tuner), c.changed);
  }
}

TEST_P(ListWatchTest, ReadingOrSavingAgainForgetsTheChangesBefore) {
  const std::string tuner = PathTo("Tuner");
  SeedTuner(tuner);
  ASSERT_TRUE(ReadAt(tuner));
  RenameChannelZero(tuner, "First");
  ASSERT_TRUE(list_.ChangedSince(tuner));

  ASSERT_TRUE(ReadAt(tuner));
  EXPECT_FALSE(list_.ChangedSince(tuner)) << "read again";
  RenameChannelZero(tuner, "Second");
  ASSERT_TRUE(list_.ChangedSince(tuner));

  ASSERT_TRUE(WrittenAt(tuner));
  EXPECT_FALSE(list_.ChangedSince(tuner)) << "saved again";
  RenameChannelZero(tuner, "Third");
  EXPECT_TRUE(list_.ChangedSince(tuner));
}

// Every path read or saved since the last read keeps its own answer, whatever was read or
// saved at the other paths in between. "Missing" has no tuner key until another program
// writes one there: a save to it failed before it created anything.
TEST_P(ListWatchTest, EachPathReadOrSavedSinceTheLastReadIsWatchedOnItsOwn) {
  enum class Do { Read, Save, SaveCreatingNothing, ReadOfNoTunerKey, ChangeElsewhere };
  struct Step {
    Do what;
    const char* at;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::set<std::string> changed;
  };
  const std::vector<Case> cases = {
      {"NothingAfterARead", {{Do::Read, "Tuner"}}, {}},
      {"AChangeAfterARead", {{Do::Read, "Tuner"}, {Do::ChangeElsewhere, "Tuner"}}, {"Tuner"}},
      {"AChangeWhereTheRowsCameFromAfterASaveElsewhere",
       {{Do::Read, "Tuner"}, {Do::Save, "Backup"}, {Do::ChangeElsewhere, "Tuner"}},
       {"Tuner"}},
      {"AChangeBeforeASaveElsewhere",
       {{Do::Read, "Tuner"}, {Do::ChangeElsewhere, "Tuner"}, {Do::Save, "Backup"}},
       {"Tuner"}},
      {"AChangeAtThePathSavedTo",
       {{Do::Read, "Tuner"}, {Do::Save, "Backup"}, {Do::ChangeElsewhere, "Backup"}},
       {"Backup"}},
      {"ASaveBackForgetsTheChangeThereOnly",
       {{Do::Read, "Tuner"},
        {Do::ChangeElsewhere, "Tuner"},
        {Do::Save, "Backup"},
        {Do::ChangeElsewhere, "Backup"},
        {Do::Save, "Tuner"}},
       {"Backup"}},
      {"AChangeAfterASaveThatCreatedNothing",
       {{Do::Read, "Tuner"},
        {Do::SaveCreatingNothing, "Missing"},
        {Do::ChangeElsewhere, "Tuner"},
        {Do::ChangeElsewhere, "Missing"}},
       {"Tuner"}},
      {"AReadForgetsThePathsBefore",
       {{Do::Read, "Tuner"},
        {Do::Save, "Backup"},
        {Do::ChangeElsewhere, "Tuner"},
        {Do::Read, "Backup"},
        {Do::ChangeElsewhere, "Tuner"}},
       {}},
      {"AReadAgainForgetsTheSavesBefore",
       {{Do::Read, "Tuner"},
        {Do::Save, "Backup"},
        {Do::Read, "Tuner"},
        {Do::ChangeElsewhere, "Backup"}},
       {}},
      {"AReadOfNoTunerKeyWatchesNothing",
       {{Do::Read, "Tuner"},
        {Do::Save, "Backup"},
        {Do::ReadOfNoTunerKey, "Missing"},
        {Do::ChangeElsewhere, "Tuner"},
        {Do::ChangeElsewhere, "Backup"},
        {Do::ChangeElsewhere, "Missing"}},
       {}},
  };
  const std::vector<std::string> paths = {"Tuner", "Backup", "Missing"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string base = PathTo(c.name);
    SeedTuner(base + "\\Tuner");
    SeedTuner(base + "\\Backup");
    for (const Step& step : c.steps) {
      const std::string at = base + "\\" + step.at;
      SCOPED_TRACE(step.at);
      switch (step.what) {
        case Do::Read:
          ASSERT_TRUE(ReadAt(at));
          break;
        case Do::Save:
          RenameChannelZero(at, "Saved here");
          ASSERT_TRUE(WrittenAt(at));
          break;
        case Do::SaveCreatingNothing:
          ASSERT_FALSE(WrittenAt(at));
          break;
        case Do::ReadOfNoTunerKey:
          ASSERT_FALSE(ReadAt(at));
          break;
        case Do::ChangeElsewhere:
          RenameChannelZero(at, std::string("Elsewhere ") + c.name);
          break;
      }
    }
    for (const std::string& path : paths) {
      EXPECT_EQ(list_.ChangedSince(base + "\\" + path), c.changed.contains(path)) << path;
    }
  }
}

// The path box may name the list read in another spelling when the user types it again.
TEST_P(ListWatchTest, ThePathSavedBackToIsKnownInEverySpellingOfIt) {
  const std::string base = Registry().BasePath();
  const std::string tuner = PathTo("Tuner");
  const std::vector<std::string> spellings = {"\\" + InUpperCase(tuner), base + "\\\\tuner\\",
                                              "\\" + base + "\\TUNER\\\\"};
  SeedTuner(tuner);
  SeedTuner(PathTo("Backup"));
  for (const std::string& spelling : spellings) {
    SCOPED_TRACE(spelling);
    ASSERT_TRUE(ReadAt(tuner));
    ASSERT_TRUE(WrittenAt(PathTo("Backup")));
    RenameChannelZero(tuner, spelling);
    EXPECT_TRUE(list_.ChangedSince(spelling));
    ASSERT_TRUE(WrittenAt(spelling));
    EXPECT_FALSE(list_.ChangedSince(tuner)) << "saved back";
  }
}

// Letters beyond ASCII, as the code page has them: the watch takes two spellings for one path
// exactly when the registry opens the key of the one under the other.
TEST_P(ListWatchTest, CodePageLettersAreComparedAsTheRegistryComparesThem) {
  struct Case {
    const char* name;
    std::string created;
    std::string asked;
  };
  const std::vector<Case> cases = {
      {"AWithDiaeresis", "Tuner \xC4", "Tuner \xE4"},
      {"YWithDiaeresis", "Tuner \xFF", "Tuner \x9F"},
      {"TwoLettersAlike", "Tuner \xC4", "Tuner \xC5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string created = PathTo(c.name) + "\\" + c.created;
    const std::string asked = PathTo(c.name) + "\\" + c.asked;
    SeedTuner(created);
    const bool same = Registry().KeyExists(asked);
    ASSERT_TRUE(ReadAt(created));
    RenameChannelZero(created, c.name);
    EXPECT_EQ(list_.ChangedSince(asked), same) << "the registry opens it: " << same;
  }
}

// News of a change, on which the program asks whether to read the list again, is collected
// from the watch once: only a later change is news again, while the change since the read
// stays known for the Save. Each path keeps its news until it is cleared there.
TEST_P(ListWatchTest, NewsIsCollectedOnceAndKeptForEachPathUntilCleared) {
  const std::string tuner = PathTo("Tuner");
  const std::string backup = PathTo("Backup");
  SeedTuner(tuner);
  SeedTuner(backup);
  ASSERT_TRUE(ReadAt(tuner));
  ASSERT_TRUE(WrittenAt(backup));
  list_.CollectNews();
  EXPECT_FALSE(list_.HasNewsAt(tuner)) << "nothing changed";

  RenameChannelZero(tuner, "First");
  list_.CollectNews();
  EXPECT_TRUE(list_.HasNewsAt(tuner));
  EXPECT_FALSE(list_.HasNewsAt(backup)) << "another path";
  list_.CollectNews();
  EXPECT_TRUE(list_.HasNewsAt(tuner)) << "kept until cleared";
  list_.ClearNewsAt(tuner);
  list_.CollectNews();
  EXPECT_FALSE(list_.HasNewsAt(tuner)) << "collected once";
  EXPECT_TRUE(list_.ChangedSince(tuner)) << "a Save still asks";

  RenameChannelZero(tuner, "Second");
  RenameChannelZero(backup, "Elsewhere");
  list_.CollectNews();
  list_.ClearNewsAt("\\" + InUpperCase(tuner));
  EXPECT_FALSE(list_.HasNewsAt(tuner)) << "cleared in another spelling of the path";
  EXPECT_TRUE(list_.HasNewsAt(backup)) << "the other path keeps its news";
  ASSERT_TRUE(WrittenAt(backup));
  EXPECT_FALSE(list_.HasNewsAt(backup)) << "written again";
}

// The tuner's software may delete its key and write it again, as a rescan may: the watch
// follows the path. Each step is news once; nothing done above the key or beside it is, also
// while the key is gone; a change after the key came back is news again, and for the Save the
// list stays changed.
TEST_P(ListWatchTest, AListDeletedAndWrittenAgainStaysWatched) {
  enum class Do { Rename, Delete, WriteAgain, DeleteParent, WriteParent, ChangeAbove, AddBeside };
  struct Step {
    std::vector<Do> changes;
    bool news;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"DeletedThenWrittenAgain",
       {{{Do::Delete}, true},
        {{}, false},
        {{Do::WriteAgain}, true},
        {{Do::Rename}, true},
        {{Do::Rename}, true}}},
      {"DeletedAndWrittenAgainAtOnce",
       {{{Do::Delete, Do::WriteAgain}, true}, {{}, false}, {{Do::Rename}, true}}},
      {"DeletedAndNotWrittenAgainWhileOthersChangeAroundIt",
       {{{Do::Delete}, true},
        {{Do::ChangeAbove}, false},
        {{Do::AddBeside}, false},
        {{Do::WriteAgain}, true},
        {{Do::AddBeside}, false},
        {{Do::Rename}, true}}},
      {"DeletedWithTheKeyAboveIt",
       {{{Do::DeleteParent}, true},
        {{Do::WriteParent}, false},
        {{Do::AddBeside}, false},
        {{Do::WriteAgain}, true},
        {{Do::Rename}, true}}},
      {"DeletedAndWrittenAgainTwice",
       {{{Do::Delete}, true},
        {{Do::WriteAgain}, true},
        {{Do::Delete, Do::WriteAgain}, true},
        {{Do::Rename}, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string parent = PathTo(c.name) + "\\Parent";
    const std::string tuner = parent + "\\Tuner";
    SeedTuner(tuner);
    Registry().CreateKey(parent + "\\Beside");
    ASSERT_TRUE(ReadAt(tuner));
    int renames = 0;
    int besides = 0;
    for (std::size_t step = 0; step < c.steps.size(); ++step) {
      SCOPED_TRACE("step " + std::to_string(step));
      for (const Do change : c.steps[step].changes) {
        switch (change) {
          case Do::Rename:
            RenameChannelZero(tuner, "Renamed " + std::to_string(++renames));
            break;
          case Do::Delete:
            Registry().DeleteKey(tuner);
            break;
          case Do::WriteAgain:
            SeedTuner(tuner);
            break;
          case Do::DeleteParent:
            Registry().DeleteKey(parent);
            break;
          case Do::WriteParent:
            Registry().CreateKey(parent);
            break;
          case Do::ChangeAbove:
            Registry().SetValue(parent, "Channel Range", Dword(9));
            break;
          case Do::AddBeside:
            Registry().CreateKey(parent + "\\Beside " + std::to_string(++besides));
            break;
        }
      }
      list_.CollectNews();
      EXPECT_EQ(list_.HasNewsAt(tuner), c.steps[step].news);
      list_.ClearNewsAt(tuner);
    }
    EXPECT_TRUE(list_.ChangedSince(tuner)) << "the Save asks";
    ASSERT_TRUE(WrittenAt(tuner));
    EXPECT_FALSE(list_.ChangedSince(tuner)) << "saved there again";
    RenameChannelZero(tuner, "After the save");
    EXPECT_TRUE(list_.ChangedSince(tuner));
  }
}

TEST_P(ListWatchTest, EachKeyIsWatchedBesideTheOthersUntilStopped) {
  const std::string tuner = PathTo("Tuner");
  const std::string backup = PathTo("Backup");
  SeedTuner(tuner);
  SeedTuner(backup);
  const auto tunerWatch = watch_->Start(Root(), tuner, Scope::KeyAndBelow);
  const auto backupWatch = watch_->Start(Root(), backup, Scope::KeyAndBelow);
  ASSERT_TRUE(tunerWatch && backupWatch);

  EXPECT_FALSE(watch_->Start(Root(), PathTo("Missing"), Scope::KeyAndBelow));
  RenameChannelZero(tuner, "Changed");
  EXPECT_TRUE(watch_->Changed(*tunerWatch));
  EXPECT_FALSE(watch_->Changed(*backupWatch));

  watch_->Stop(*tunerWatch);
  EXPECT_FALSE(watch_->Changed(*tunerWatch)) << "stopped";
  RenameChannelZero(backup, "Changed");
  EXPECT_TRUE(watch_->Changed(*backupWatch));
  watch_->Stop(*backupWatch);
}

// The program's own Save writes the list too: the editor tells the watch after it, or the next
// Save would take that for another program's change.
TEST_P(ListWatchTest, TheProgramsOwnSaveIsAChangeUntilToldOfIt) {
  const std::string tuner = PathTo("Tuner");
  SeedTuner(tuner);
  test_support::RecordingWindow window;
  channels::ChannelTable table;
  ASSERT_TRUE(channels::ReadChannels({Backend(), Root()}, tuner, table, window).complete);
  ASSERT_TRUE(ReadAt(tuner));
  table.Channels[0].Name = "Renamed here";

  channels::ListWatch::Armed armed = list_.BeforeSave(tuner);
  ASSERT_TRUE(channels::SaveChannels({Backend(), Root()}, tuner, table, window).everyChannel);

  EXPECT_TRUE(list_.ChangedSince(tuner));
  ASSERT_TRUE(list_.WrittenAt(std::move(armed)));
  EXPECT_FALSE(list_.ChangedSince(tuner)) << "the save's own writes";
}

// Another program may write while this one reads or saves: the watch is armed before, so
// that the change counts once the read or the save is through. A save's own writes to the
// channel keys are no change; a change of the list's own values, or its deletion, is.
TEST_P(ListWatchTest, AChangeWhileTheListIsReadOrSavedCounts) {
  enum class During { Read, Save };
  using Change = std::function<void(test_support::RegistryUnderTest&, const std::string& tuner)>;
  struct Case {
    const char* name;
    During during;
    Change change;
    bool changed;
  };
  const Change nothing = [](auto&, const std::string&) {};
  const Change rename = [](auto& r, const std::string& t) {
    r.SetValue(t + "\\1", "Channel Name", Sz("Renamed meanwhile"));
  };
  const Change range = [](auto& r, const std::string& t) {
    r.SetValue(t, "Channel Range", Dword(7));
  };
  const Change deletion = [](auto& r, const std::string& t) { r.DeleteKey(t); };
  const std::vector<Case> cases = {
      {"NothingDuringARead", During::Read, nothing, false},
      {"ARenameDuringARead", During::Read, rename, true},
      {"TheRangeDuringARead", During::Read, range, true},
      {"TheListDeletedDuringARead", During::Read, deletion, true},
      {"NothingDuringASave", During::Save, nothing, false},
      {"TheRangeDuringASave", During::Save, range, true},
      {"TheListDeletedDuringASave", During::Save, deletion, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string tuner = PathTo(c.name);
    SeedTuner(tuner);
    channels::ListWatch::Armed armed =
        c.during == During::Read ? list_.BeforeRead(tuner) : list_.BeforeSave(tuner);
    ASSERT_TRUE(armed.watch);
    c.change(Registry(), tuner);
    if (c.during == During::Read) {
      ASSERT_TRUE(list_.ReadAt(std::move(armed)));
    } else {
      RenameChannelZero(tuner, "Written by the save");
      ASSERT_TRUE(list_.WrittenAt(std::move(armed)));
    }
    EXPECT_EQ(list_.ChangedSince(tuner), c.changed);
    list_.CollectNews();
    EXPECT_EQ(list_.HasNewsAt(tuner), c.changed);
  }
}

// A Read that could not open the list keeps the one shown, and with it what its watch knows.
TEST_P(ListWatchTest, AReadThatKeepsTheListShownKeepsItsWatch) {
  const std::string tuner = PathTo("Tuner");
  SeedTuner(tuner);
  ASSERT_TRUE(ReadAt(tuner));
  RenameChannelZero(tuner, "Renamed");
  list_.ReadRefused(list_.BeforeRead(tuner));
  list_.ReadRefused(list_.BeforeRead(PathTo("Missing")));
  EXPECT_TRUE(list_.ChangedSince(tuner));
  list_.CollectNews();
  EXPECT_TRUE(list_.HasNewsAt(tuner));
}

// Runs each test above once for every registry kind, with the kind's name in the test name.
// Expectations must therefore hold for all the kinds listed.
INSTANTIATE_TEST_SUITE_P(Registry, ListWatchTest, testing::ValuesIn(test_support::RegistryKinds()),
                         test_support::RegistryKindName);

}  // namespace

namespace {

// The registry may refuse a watch, at its start or when it would wait for the next change:
// nothing it says can be trusted then, and the list counts as changed until it is read or
// saved again with a watch the registry takes.
TEST(ListWatchRefusedTest, AListWhoseWatchIsRefusedCountsAsChangedUntilWatchedAgain) {
  test_support::MemoryRegistry registry;
  const std::string tuner = "Tuner";
  registry.SetRaw(tuner + "\\0", "Channel Name", Sz("Name"));
  test_support::MemoryKeyWatch keyWatch(registry);
  channels::ListWatch list(keyWatch, registry.Root());
  const auto changedAndNews = [&] {
    const bool news = list.CollectNews() && list.HasNewsAt(tuner);
    list.ClearNewsAt(tuner);
    return std::pair{list.ChangedSince(tuner), news};
  };

  keyWatch.RefuseStarts(true);
  ASSERT_TRUE(list.ReadAt(list.BeforeRead(tuner)));
  EXPECT_EQ(changedAndNews(), std::pair(true, false)) << "refused at its start: a Save asks";

  keyWatch.RefuseStarts(false);
  keyWatch.RefuseRenewals(true);
  ASSERT_TRUE(list.ReadAt(list.BeforeRead(tuner)));
  EXPECT_EQ(changedAndNews(), std::pair(false, false)) << "read again";
  registry.SetRaw(tuner + "\\0", "Channel Name", Sz("Renamed"));
  EXPECT_EQ(changedAndNews(), std::pair(true, true)) << "the change that came";
  registry.SetRaw(tuner + "\\0", "Channel Name", Sz("Renamed again"));
  EXPECT_EQ(changedAndNews(), std::pair(true, false)) << "nothing more can be told";

  keyWatch.RefuseRenewals(false);
  ASSERT_TRUE(list.WrittenAt(list.BeforeSave(tuner)));
  EXPECT_EQ(changedAndNews(), std::pair(false, false)) << "saved with a watch taken";
}

}  // namespace
