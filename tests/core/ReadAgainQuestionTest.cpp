// When a working session asks whether to read again a list that another program changed, and
// about which list, against the registry held in memory and, in the Windows build, against
// the real one. The session reads, saves, moves and undoes as the window's commands make it,
// another program changes the registry meanwhile, the registry's notice comes, time passes and
// the user is busy or free.

#include "channels/ChannelTable.h"
#include "channels/KeyWatch.h"
#include "channels/Session.h"
#include "tests/support/RecordingView.h"
#include "tests/support/RegistryTest.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using channels::Answer;
using channels::SessionTimer;
using test_support::Dword;
using test_support::Sz;

const int Channels = 4;

const char* const ReadAgain =
    "The channel list in the registry has changed since it was read. Read it again?";
const char* const SaveAnyway =
    "The channel list in the registry has changed since it was read. Save anyway?";

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.starts_with(prefix);
}

const channels::Locale TestLocale = {&test_support::AsciiLowerCase,
                                     &test_support::AsciiLowerCase, &StartsWith};

enum class Do {
  Read,        // the box shows the list's path, and Read is pressed
  Save,        // the box shows the list's path, and Save is pressed
  Point,       // the list's path is typed into the box
  Move,        // the first channel goes one place down
  Undo,
  Redo,
  Copy,        // Copy list, a command that changes nothing
  Hold,        // the Down button goes down with no row selected, and stays down
  Release,     // ... and is released
  Busy,        // the user opens a dialog, or works in another program
  Free,        // ... and is back
  Tick,        // time passes: the timer that asks again ticks, if it runs
  Rename,      // another program renames a channel of the list
  Burst,       // another program renames every channel of the list, one after another
  BurstWhileAsked,  // ... at the next question, while it is up
  Delete,      // another program deletes the list's key
  WriteAgain,  // another program writes the list again
  AddBeside,   // another program writes a key beside the list's
  Notice,      // the registry's notice wakes the program, and nothing changes for a while after
  NoticeOnly,  // the registry's notice wakes the program, and more may come at once
};

// What the step leads to: no question, or "Read it again?" (or "Save anyway?" for a Save),
// answered so.
enum class Asked { Nothing, No, Yes };

struct Step {
  Do what;
  // The list, "Tuner" or "Copy".
  const char* list = nullptr;
  Asked asked = Asked::Nothing;
};

struct Case {
  const char* name;
  std::vector<Step> steps;
};

class ReadAgainQuestionTest : public test_support::RegistryTest {
 protected:
  // Each case in a key of its own, where another program wrote the tuner's list, with a
  // session of its own.
  void Run(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      base_ = PathTo(c.name);
      Seed(At("Tuner"));
      Registry().CreateKey(At("Beside"));
      keyWatch_ = Registry().MakeWatch();
      view_ = std::make_unique<test_support::RecordingView>();
      session_ = std::make_unique<channels::Session>(
          table_, channels::RegistryRoot{Backend(), Root()}, *keyWatch_, TestLocale, *view_);
      for (std::size_t step = 0; step < c.steps.size(); ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        RunStep(c.steps[step]);
      }
      session_.reset();
    }
  }


 private:
  std::string At(const char* list) const { return base_ + "\\" + list; }

  void Rename(const std::string& path, int channel) {
    Registry().SetValue(path + "\\" + std::to_string(channel), "Channel Name",
                        Sz("Renamed " + std::to_string(++renames_)));
  }

  // The timer that asks ticks, if it runs.
  void Tick() {
    if (view_->Timer(SessionTimer::ReadAgain)) {
      session_->Tick(SessionTimer::ReadAgain);
    }
  }

  void Burst(const std::string& path) {
    for (int channel = 0; channel < Channels; ++channel) {
      Rename(path, channel);
    }
  }

  // As the tuner's software writes its list.
  void Seed(const std::string& path) {
    Registry().SetValue(path, "Channel Range", Dword(Channels - 1));
    for (int channel = 0; channel < Channels; ++channel) {
      const std::string number = std::to_string(channel);
      Registry().SetValue(path + "\\" + number, "Channel Name", Sz("Station " + number));
      Registry().SetValue(path + "\\" + number, number, Sz("data of channel " + number));
    }
  }

  void RunStep(const Step& step) {
    const std::string path = step.list != nullptr ? At(step.list) : std::string();
    if (step.asked != Asked::Nothing) {
      view_->Answer(step.asked == Asked::Yes ? Answer::Yes : Answer::No);
    }
    switch (step.what) {
      case Do::Read:
        view_->path = path;
        session_->Run(channels::ReadCommand);
        break;
      case Do::Save:
        view_->path = path;
        session_->Run(channels::SaveCommand);
        break;
      case Do::Point:
        view_->path = path;
        break;
      case Do::Move:
        session_->RowSelected(0);
        session_->Run(channels::MoveToBottomCommand);
        break;
      case Do::Undo:
        session_->Run(channels::UndoCommand);
        break;
      case Do::Redo:
        session_->Run(channels::RedoCommand);
        break;
      case Do::Copy:
        session_->Run(channels::CopyCommand);
        break;
      case Do::Hold:
        session_->RowSelected(1);
        session_->RowUnselected(1);
        session_->ArrowDown(+1);
        ASSERT_TRUE(session_->Hold().IsUnderWay());
        break;
      case Do::Release:
        session_->ArrowUp(+1);
        break;
      case Do::Busy:
        view_->userFree = false;
        break;
      case Do::Free:
        view_->userFree = true;
        break;
      case Do::Tick:
        Tick();
        break;
      case Do::Rename:
        Rename(path, 1);
        break;
      case Do::Burst:
        Burst(path);
        break;
      case Do::BurstWhileAsked:
        view_->whileAsking = [this, path] { Burst(path); };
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
      case Do::Notice:
        session_->RegistryNotice();
        Tick();
        break;
      case Do::NoticeOnly:
        session_->RegistryNotice();
        break;
    }
    const std::vector<std::string> asked = view_->TakeQuestions();
    if (step.asked == Asked::Nothing) {
      EXPECT_EQ(asked, std::vector<std::string>()) << "asked at no time";
    } else {
      EXPECT_EQ(asked, std::vector<std::string>{step.what == Do::Save ? SaveAnyway : ReadAgain});
    }
  }

  channels::ChannelTable table_;
  std::unique_ptr<channels::KeyWatch> keyWatch_;
  std::unique_ptr<test_support::RecordingView> view_;
  std::unique_ptr<channels::Session> session_;
  std::string base_;
  int renames_ = 0;
};

TEST_P(ReadAgainQuestionTest, AChangeIsAskedAboutOnceAndOnlyALaterChangeAsksAgain) {
  const std::vector<Case> cases = {
      {"NothingChanged", {{Do::Read, "Tuner"}, {Do::Notice}}},
      {"ARename",
       {{Do::Read, "Tuner"},
        {Do::Rename, "Tuner"},
        {Do::Notice, nullptr, Asked::No},
        {Do::Notice},
        {Do::Rename, "Tuner"},
        {Do::Notice, nullptr, Asked::No},
        {Do::Move},
        {Do::Save, "Tuner", Asked::No}}},
      {"YesReadsTheListAndAsksNothingAfter",
       {{Do::Read, "Tuner"},
        {Do::Rename, "Tuner"},
        {Do::Notice, nullptr, Asked::Yes},
        {Do::Notice},
        {Do::Move},
        {Do::Save, "Tuner"}}},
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
        {Do::Notice, nullptr, Asked::No},
        {Do::Notice},
        {Do::Rename, "Tuner"},
        {Do::Notice, nullptr, Asked::No}}},
      {"WrittenAgainAWhileAfter",
       {{Do::Read, "Tuner"},
        {Do::Delete, "Tuner"},
        {Do::Notice, nullptr, Asked::No},
        {Do::AddBeside},
        {Do::Notice},
        {Do::WriteAgain, "Tuner"},
        {Do::Notice, nullptr, Asked::Yes},
        {Do::Rename, "Tuner"},
        {Do::Notice, nullptr, Asked::No}}},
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
        {Do::Notice},
        {Do::Undo, nullptr, Asked::No},
        {Do::Redo},
        {Do::Undo}}},
      {"RedoneToWhatWasSaved",
       {{Do::Read, "Tuner"},
        {Do::Move},
        {Do::Save, "Tuner"},
        {Do::Undo},
        {Do::Rename, "Tuner"},
        {Do::Notice},
        {Do::Redo, nullptr, Asked::No}}},
      {"SavedOverIt",
       {{Do::Read, "Tuner"},
        {Do::Move},
        {Do::Rename, "Tuner"},
        {Do::Notice},
        {Do::Save, "Tuner", Asked::Yes},
        {Do::Notice},
        {Do::Rename, "Tuner"},
        {Do::Notice, nullptr, Asked::No}}},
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
        {Do::Notice},
        {Do::Rename, "Tuner"},
        {Do::Notice, nullptr, Asked::No},
        {Do::Point, "Copy"},
        {Do::Notice},
        {Do::Copy, nullptr, Asked::No},
        {Do::Notice}}},
      {"YesReadsTheBoxsListAndForgetsTheOthers",
       {{Do::Read, "Tuner"},
        {Do::Move},
        {Do::Save, "Copy"},
        {Do::Rename, "Copy"},
        {Do::Point, "Tuner"},
        {Do::Rename, "Tuner"},
        {Do::Notice, nullptr, Asked::Yes},
        {Do::Point, "Copy"},
        {Do::Notice}}},
      {"ABoxPointingElsewhere",
       {{Do::Read, "Tuner"}, {Do::Rename, "Tuner"}, {Do::Point, "Copy"}, {Do::Notice}}},
  };
  Run(cases);
}

// The user may be busy when the notice comes: the question waits, and comes at the first tick
// once the user is free, once for all that came meanwhile.
TEST_P(ReadAgainQuestionTest, AQuestionWaitsUntilTheUserIsFree) {
  const std::vector<Case> cases = {
      {"InADialog",
       {{Do::Read, "Tuner"},
        {Do::Busy},
        {Do::Rename, "Tuner"},
        {Do::Notice},
        {Do::Tick},
        {Do::Burst, "Tuner"},
        {Do::Notice},
        {Do::Free},
        {Do::Tick, nullptr, Asked::No},
        {Do::Tick},
        {Do::Notice}}},
      {"WhileAnArrowIsHeld",
       {{Do::Read, "Tuner"},
        {Do::Hold},
        {Do::Rename, "Tuner"},
        {Do::Notice},
        {Do::Tick},
        {Do::Release},
        {Do::Tick, nullptr, Asked::No},
        {Do::Tick}}},
  };
  Run(cases);
}

// Another program rewriting its list writes for a while, and each change wakes the program:
// the question comes once the list has been still for a second, once.
TEST_P(ReadAgainQuestionTest, TheQuestionComesOnceTheListIsStill) {
  const std::vector<Case> cases = {
      {"ARescan",
       {{Do::Read, "Tuner"},
        {Do::Delete, "Tuner"},
        {Do::NoticeOnly},
        {Do::WriteAgain, "Tuner"},
        {Do::NoticeOnly},
        {Do::Burst, "Tuner"},
        {Do::NoticeOnly},
        {Do::Undo},
        {Do::Tick, nullptr, Asked::Yes},
        {Do::Notice},
        {Do::Rename, "Tuner"},
        {Do::Notice, nullptr, Asked::No}}},
      {"StillWhileTheUserIsBusy",
       {{Do::Read, "Tuner"},
        {Do::Busy},
        {Do::Rename, "Tuner"},
        {Do::NoticeOnly},
        {Do::Tick},
        {Do::Tick},
        {Do::Free},
        {Do::Tick, nullptr, Asked::No}}},
  };
  Run(cases);
}

// One burst of changes is one question, also when it goes on while the question is up.
TEST_P(ReadAgainQuestionTest, ChangesWhileTheQuestionIsUpAreToldByItsAnswer) {
  const std::vector<Case> cases = {
      {"ABurst",
       {{Do::Read, "Tuner"},
        {Do::Rename, "Tuner"},
        {Do::BurstWhileAsked, "Tuner"},
        {Do::Notice, nullptr, Asked::No},
        {Do::Notice}}},
  };
  Run(cases);
}

INSTANTIATE_TEST_SUITE_P(Registry, ReadAgainQuestionTest,
                         testing::ValuesIn(test_support::RegistryKinds()),
                         test_support::RegistryKindName);

}  // namespace
