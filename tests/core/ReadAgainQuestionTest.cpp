// When the program asks whether to read again a list that another program changed, and about
// which list, against the registry held in memory and, in the Windows build, against the real
// one. The editor reads, saves, moves and undoes as the window's commands make it, another
// program changes the registry meanwhile, and the rules are asked as the window asks them when
// the registry's notice wakes it.

#include "channels/ChannelEditor.h"
#include "channels/ChannelTable.h"
#include "channels/KeyWatch.h"
#include "channels/ListWatch.h"
#include "channels/ReadAgainQuestion.h"
#include "tests/support/RecordingWindow.h"
#include "tests/support/RegistryTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using test_support::Dword;
using test_support::Sz;

const int Channels = 4;

enum class Do {
  Read,        // the box shows the list's path, and Read is pressed
  Save,        // the box shows the list's path, and Save is pressed
  Point,       // the list's path is typed into the box
  Move,        // the first channel goes one place down
  Undo,
  Redo,
  Rename,      // another program renames a channel of the list
  Burst,       // another program renames every channel of the list, one after another
  Delete,      // another program deletes the list's key
  WriteAgain,  // another program writes the list again
  AddBeside,   // another program writes a key beside the list's
  Ask,         // the notice wakes the window: it asks about the list named, or nothing
  No,          // the user answers the question asked
  Yes,         // the user answers the question asked, which reads the list the box shows
  SaveAsks,    // a Save to the list would ask whether to write over another program's change
};

struct Step {
  Do what;
  // The list, "Tuner" or "Copy"; for Ask, none when nothing is to be asked.
  const char* list = nullptr;
};

struct Case {
  const char* name;
  std::vector<Step> steps;
};

class ReadAgainQuestionTest : public test_support::RegistryTest {
 protected:
  ReadAgainQuestionTest()
      : keyWatch_(Registry().MakeWatch()),
        watch_(*keyWatch_, Root()),
        question_(watch_),
        editor_(table_, &watch_) {}

  // Each case in a key of its own, where another program wrote the tuner's list.
  void Run(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      base_ = PathTo(c.name);
      Seed(At("Tuner"));
      Registry().CreateKey(At("Beside"));
      for (std::size_t step = 0; step < c.steps.size(); ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        RunStep(c.steps[step]);
      }
      EXPECT_FALSE(asked_) << "a question is left unanswered";
    }
  }

 private:
  std::string At(const char* list) const { return base_ + "\\" + list; }

  // As the tuner's software writes its list.
  void Seed(const std::string& path) {
    Registry().SetValue(path, "Channel Range", Dword(Channels - 1));
    for (int channel = 0; channel < Channels; ++channel) {
      const std::string number = std::to_string(channel);
      Registry().SetValue(path + "\\" + number, "Channel Name", Sz("Station " + number));
      Registry().SetValue(path + "\\" + number, number, Sz("data of channel " + number));
    }
  }

  void Rename(const std::string& path, int channel) {
    Registry().SetValue(path + "\\" + std::to_string(channel), "Channel Name",
                        Sz("Renamed " + std::to_string(++renames_)));
  }

  void RunStep(const Step& step) {
    const std::string path = step.list != nullptr ? At(step.list) : std::string();
    switch (step.what) {
      case Do::Read:
        box_ = path;
        editor_.Read({Backend(), Root()}, box_, window_);
        break;
      case Do::Save:
        box_ = path;
        ASSERT_TRUE(editor_.Save({Backend(), Root()}, box_, window_).everyChannel);
        break;
      case Do::Point:
        box_ = path;
        break;
      case Do::Move:
        ASSERT_TRUE(editor_.MoveRow(0, 1).Changed());
        break;
      case Do::Undo:
        ASSERT_TRUE(editor_.Undo().Changed());
        break;
      case Do::Redo:
        ASSERT_TRUE(editor_.Redo().Changed());
        break;
      case Do::Rename:
        Rename(path, 1);
        break;
      case Do::Burst:
        for (int channel = 0; channel < Channels; ++channel) {
          Rename(path, channel);
        }
        break;
      case Do::Delete:
        Registry().DeleteKey(path);
        break;
      case Do::WriteAgain:
        Seed(path);
        break;
      case Do::AddBeside:
        Registry().CreateKey(At("Beside") + " " + std::to_string(++renames_));
        break;
      case Do::Ask:
        Ask(step.list != nullptr ? std::optional<std::string>(path) : std::nullopt);
        break;
      case Do::No:
      case Do::Yes:
        Answer(step.what == Do::Yes);
        break;
      case Do::SaveAsks:
        EXPECT_TRUE(editor_.ChangedElsewhere(path));
        break;
    }
  }

  void Ask(const std::optional<std::string>& expected) {
    ASSERT_FALSE(asked_) << "asked while a question is up";
    question_.NewsCame();
    if (question_.AsksAbout(box_, editor_.IsUnsaved())) {
      asked_ = box_;
    }
    EXPECT_EQ(asked_, expected);
  }

  void Answer(bool yes) {
    ASSERT_TRUE(asked_) << "nothing was asked";
    question_.Answered(*asked_);
    asked_.reset();
    if (yes) {
      editor_.Read({Backend(), Root()}, box_, window_);
    }
  }

  std::unique_ptr<channels::KeyWatch> keyWatch_;
  channels::ListWatch watch_;
  channels::ReadAgainQuestion question_;
  channels::ChannelTable table_;
  channels::ChannelEditor editor_;
  test_support::RecordingWindow window_;
  std::string base_;
  std::string box_;
  std::optional<std::string> asked_;
  int renames_ = 0;
};

TEST_P(ReadAgainQuestionTest, AChangeIsAskedAboutOnceAndOnlyALaterChangeAsksAgain) {
  const std::vector<Case> cases = {
      {"NothingChanged", {{Do::Read, "Tuner"}, {Do::Ask}}},
      {"ARename",
       {{Do::Read, "Tuner"},
        {Do::Rename, "Tuner"},
        {Do::Ask, "Tuner"},
        {Do::No},
        {Do::Ask},
        {Do::Rename, "Tuner"},
        {Do::Ask, "Tuner"},
        {Do::No},
        {Do::SaveAsks, "Tuner"}}},
      {"ABurstGoingOnWhileTheQuestionIsUp",
       {{Do::Read, "Tuner"},
        {Do::Burst, "Tuner"},
        {Do::Ask, "Tuner"},
        {Do::Burst, "Tuner"},
        {Do::No},
        {Do::Ask}}},
      {"YesReadsTheListAndAsksNothingAfter",
       {{Do::Read, "Tuner"}, {Do::Rename, "Tuner"}, {Do::Ask, "Tuner"}, {Do::Yes}, {Do::Ask}}},
  };
  Run(cases);
}

// A rescan may delete the list and write it again, at once or a while after.
TEST_P(ReadAgainQuestionTest, AListDeletedIsAskedAboutOnceAndAgainWhenWrittenAgain) {
  const std::vector<Case> cases = {
      {"DeletedAndWrittenAgainAtOnce",
       {{Do::Read, "Tuner"},
        {Do::Delete, "Tuner"},
        {Do::WriteAgain, "Tuner"},
        {Do::Ask, "Tuner"},
        {Do::No},
        {Do::Ask},
        {Do::Rename, "Tuner"},
        {Do::Ask, "Tuner"},
        {Do::No},
        {Do::SaveAsks, "Tuner"}}},
      {"WrittenAgainWhileTheQuestionIsUp",
       {{Do::Read, "Tuner"},
        {Do::Delete, "Tuner"},
        {Do::Ask, "Tuner"},
        {Do::WriteAgain, "Tuner"},
        {Do::No},
        {Do::Ask},
        {Do::Rename, "Tuner"},
        {Do::Ask, "Tuner"},
        {Do::No}}},
      {"WrittenAgainAWhileAfter",
       {{Do::Read, "Tuner"},
        {Do::Delete, "Tuner"},
        {Do::Ask, "Tuner"},
        {Do::No},
        {Do::AddBeside},
        {Do::Ask},
        {Do::WriteAgain, "Tuner"},
        {Do::Ask, "Tuner"},
        {Do::Yes},
        {Do::Rename, "Tuner"},
        {Do::Ask, "Tuner"},
        {Do::No}}},
  };
  Run(cases);
}

// Read would discard the edits: Save's own question tells of the change over them, and once
// they are gone, by undoing or redoing back to what the registry holds, the change is asked
// about, once.
TEST_P(ReadAgainQuestionTest, AChangeDuringUnsavedEditsIsAskedAboutWhenTheyAreGone) {
  const std::vector<Case> cases = {
      {"Undone",
       {{Do::Read, "Tuner"},
        {Do::Move},
        {Do::Rename, "Tuner"},
        {Do::Ask},
        {Do::Undo},
        {Do::Ask, "Tuner"},
        {Do::No},
        {Do::Redo},
        {Do::Undo},
        {Do::Ask}}},
      {"RedoneToWhatWasSaved",
       {{Do::Read, "Tuner"},
        {Do::Move},
        {Do::Save, "Tuner"},
        {Do::Undo},
        {Do::Rename, "Tuner"},
        {Do::Ask},
        {Do::Redo},
        {Do::Ask, "Tuner"},
        {Do::No}}},
      {"SavedOverIt",
       {{Do::Read, "Tuner"},
        {Do::Move},
        {Do::Rename, "Tuner"},
        {Do::Ask},
        {Do::SaveAsks, "Tuner"},
        {Do::Save, "Tuner"},
        {Do::Ask},
        {Do::Rename, "Tuner"},
        {Do::Ask, "Tuner"},
        {Do::No}}},
  };
  Run(cases);
}

// The question is about the list at the path the box shows, among those read or saved since
// the last Read; each keeps its news until the box shows it.
TEST_P(ReadAgainQuestionTest, TheQuestionIsAboutTheListInTheBox) {
  const std::vector<Case> cases = {
      {"ACopySavedElsewhereAndTheBoxPointedBack",
       {{Do::Read, "Tuner"},
        {Do::Move},
        {Do::Save, "Copy"},
        {Do::Point, "Tuner"},
        {Do::Rename, "Copy"},
        {Do::Ask},
        {Do::Rename, "Tuner"},
        {Do::Ask, "Tuner"},
        {Do::No},
        {Do::Point, "Copy"},
        {Do::Ask, "Copy"},
        {Do::No},
        {Do::Ask}}},
      {"YesReadsTheBoxsListAndForgetsTheOthers",
       {{Do::Read, "Tuner"},
        {Do::Move},
        {Do::Save, "Copy"},
        {Do::Rename, "Copy"},
        {Do::Point, "Tuner"},
        {Do::Rename, "Tuner"},
        {Do::Ask, "Tuner"},
        {Do::Yes},
        {Do::Point, "Copy"},
        {Do::Ask}}},
      {"ABoxPointingElsewhere",
       {{Do::Read, "Tuner"}, {Do::Rename, "Tuner"}, {Do::Point, "Copy"}, {Do::Ask}}},
  };
  Run(cases);
}

INSTANTIATE_TEST_SUITE_P(Registry, ReadAgainQuestionTest,
                         testing::ValuesIn(test_support::RegistryKinds()),
                         test_support::RegistryKindName);

}  // namespace
