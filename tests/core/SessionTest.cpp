// A working session as the main window drives it, without the window: which commands and
// arrow buttons are enabled as the list stands, every way a hold of the arrows ends, the row
// selected after each command, and a change that another program makes while the list is
// read. Against the registry held in memory and, in the Windows build, the real one.

#include "channels/ChannelTable.h"
#include "channels/KeyWatch.h"
#include "channels/Session.h"
#include "tests/support/MemoryKeyWatch.h"
#include "tests/support/MemoryRegistry.h"
#include "tests/support/RecordingView.h"
#include "tests/support/RegistryTest.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using channels::Answer;
using channels::Session;
using channels::SessionTimer;
using test_support::Dword;
using test_support::Sz;

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.starts_with(prefix);
}

const channels::Locale TestLocale = {&test_support::AsciiLowerCase,
                                     &test_support::AsciiLowerCase, &StartsWith};

const char* const ReadAgain =
    "The channel list in the registry has changed since it was read. Read it again?";

// The data string of a channel, 24 bytes as the tuner writes them, with the flags digit given;
// none for one too short to hold a flags digit.
std::string DataWithFlags(int channel, char digit) {
  std::string data = "data of " + std::to_string(channel);
  if (digit == 0) {
    return data;
  }
  data.resize(channels::FlagsOffset, '.');
  return data + digit + "xy";
}

// The text a REG_SZ holds, without its NUL.
std::string Text(const std::optional<test_support::StoredValue>& value) {
  if (!value) {
    return "(none)";
  }
  std::string text(value->bytes.begin(), value->bytes.end());
  return text.substr(0, text.find('\0'));
}

// A session on a list of the test's own, seeded as the tuner's software writes it.
class SessionTest : public test_support::RegistryTest {
 protected:
  SessionTest() : keyWatch_(Registry().MakeWatch()) { Start(); }

  // A session of its own, on a list of channels "Station 0" to "Station n", the flags digits
  // of channels 0 to 3 "9", "0", "1" and "8", in turn, and channel 4 with no flags digit.
  void Start(int channels = 6, const std::string& list = "Tuner") {
    session_.reset();
    path_ = PathTo(list);
    Registry().SetValue(path_, "Channel Range", Dword(static_cast<std::uint32_t>(channels - 1)));
    const char digits[] = {'9', '0', '1', '8', 0, '1'};  // and again from channel 6
    for (int channel = 0; channel < channels; ++channel) {
      const std::string key = path_ + "\\" + std::to_string(channel);
      Registry().SetValue(key, "Channel Name", Sz("Station " + std::to_string(channel)));
      Registry().SetValue(key, std::to_string(channel),
                          Sz(DataWithFlags(channel, digits[channel % 6])));
    }
    view_ = std::make_unique<test_support::RecordingView>();
    view_->path = path_;
    session_ = std::make_unique<Session>(table_, channels::RegistryRoot{*backend_, Root()},
                                         *keyWatch_, TestLocale, *view_);
  }

  void Read() {
    session_->Run(channels::ReadCommand);
    ASSERT_EQ(view_->RowsShown(), session_->Editor().RowCount());
  }

  std::string Names() const {
    std::string names;
    for (int row = 0; row < session_->Editor().RowCount(); ++row) {
      names += (row > 0 ? ", " : "") + session_->Editor().RowEntry(row).Name.substr(8);
    }
    return names;
  }

  // The selection as the list shows it: the row the session selected, which the list then
  // reports as selected.
  void SelectRow(int row) { session_->RowSelected(row); }

  // Channels in the registry's numbering, as another program writes them.
  void RenameElsewhere(int channel, const std::string& name) {
    Registry().SetValue(path_ + "\\" + std::to_string(channel), "Channel Name", Sz(name));
  }

  // The list deleted and written again with these channels, as a rescan does.
  void RescanElsewhere(const std::vector<channels::TChannelEntry>& channels) {
    Registry().DeleteKey(path_);
    Registry().SetValue(path_, "Channel Range",
                        Dword(static_cast<std::uint32_t>(channels.size() - 1)));
    for (std::size_t channel = 0; channel < channels.size(); ++channel) {
      const std::string key = path_ + "\\" + std::to_string(channel);
      Registry().SetValue(key, "Channel Name", Sz(channels[channel].Name));
      Registry().SetValue(key, std::to_string(channel), Sz(channels[channel].Data));
    }
  }

  // What the registry holds, a "name|data" a channel.
  std::vector<std::string> Saved(int channels) {
    std::vector<std::string> saved;
    for (int channel = 0; channel < channels; ++channel) {
      const std::string key = path_ + "\\" + std::to_string(channel);
      const std::string number = std::to_string(channel);
      saved.push_back(Text(Registry().Value(key, "Channel Name")) + "|" +
                      Text(Registry().Value(key, number)));
    }
    return saved;
  }

  // The rows as the session shows them, a "name|data" each.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (int row = 0; row < session_->Editor().RowCount(); ++row) {
      rows.push_back(session_->Editor().RowEntry(row).Name + "|" +
                     session_->Editor().RowEntry(row).Data);
    }
    return rows;
  }

  Session& session() { return *session_; }
  test_support::RecordingView& view() { return *view_; }

  // What reads and saves go through; a test may put another backend before it.
  channels::RegistryBackend* backend_ = &Backend();

 private:
  channels::ChannelTable table_;
  std::unique_ptr<channels::KeyWatch> keyWatch_;
  std::unique_ptr<test_support::RecordingView> view_;
  std::unique_ptr<Session> session_;
  std::string path_;
};

// The commands enabled now, by their ids' names, and the arrow buttons.
std::string EnabledIn(const Session& session) {
  struct Named {
    channels::CommandId id;
    const char* name;
  };
  const Named named[] = {
      {channels::SaveCommand, "Save"},       {channels::MoveToTopCommand, "Top"},
      {channels::MoveToBottomCommand, "Bottom"}, {channels::MoveToNumberCommand, "MoveTo"},
      {channels::SortCommand, "Sort"},       {channels::PropertiesCommand, "Properties"},
      {channels::ListedCommand, "Listed"},   {channels::PreviewCommand, "Preview"},
      {channels::FlagsFromHereCommand, "Flags"}, {channels::UndoCommand, "Undo"},
      {channels::RedoCommand, "Redo"},       {channels::CopyCommand, "Copy"},
  };
  std::string enabled;
  for (const Named& command : named) {
    if (session.IsEnabled(command.id)) {
      enabled += std::string(enabled.empty() ? "" : " ") + command.name;
      if (session.IsChecked(command.id)) {
        enabled += "*";
      }
    }
  }
  enabled += session.CanMove(-1) ? " | up" : " |";
  enabled += session.CanMove(+1) ? " down" : "";
  return enabled;
}

// The buttons of the arrows follow the rules of Move to top and Move to bottom for the row last
// selected, as the list stood then: unselecting a row, or a Read, leaves them as they were.
TEST_P(SessionTest, EachCommandAndArrowIsEnabledAsTheListStands) {
  const std::string always = " Copy";
  const std::string row = "MoveTo Sort Properties";
  struct Case {
    const char* name;
    int channels;
    std::function<void(Session&)> steps;
    std::string enabled;  // a "*" after a check item that is checked
  };
  const std::vector<Case> cases = {
      {"Nothing read", 6, [](Session&) {}, " |"},
      {"Read, no row selected", 6, [](Session& s) { s.Run(channels::ReadCommand); }, "Copy |"},
      {"The first row, flags 9", 6,
       [](Session& s) {
         s.Run(channels::ReadCommand);
         s.RowSelected(0);
       },
       "Bottom MoveTo Sort Properties Listed* Preview* Flags Copy | down"},
      {"A middle row, flags 0", 6,
       [](Session& s) {
         s.Run(channels::ReadCommand);
         s.RowSelected(1);
       },
       "Top Bottom MoveTo Sort Properties Listed Preview Flags Copy | up down"},
      {"A row without flags", 6,
       [](Session& s) {
         s.Run(channels::ReadCommand);
         s.RowSelected(4);
       },
       "Top Bottom MoveTo Sort Properties Flags Copy | up down"},
      {"The last row, flags 1", 6,
       [](Session& s) {
         s.Run(channels::ReadCommand);
         s.RowSelected(5);
       },
       "Top MoveTo Properties Listed* Preview Flags Copy | up"},
      {"The only row", 1,
       [](Session& s) {
         s.Run(channels::ReadCommand);
         s.RowSelected(0);
       },
       "MoveTo Properties Listed* Preview* Flags Copy |"},
      {"Moved: unsaved, with undo", 6,
       [](Session& s) {
         s.Run(channels::ReadCommand);
         s.RowSelected(1);
         s.Run(channels::MoveToTopCommand);
       },
       "Save Bottom MoveTo Sort Properties Listed Preview Flags Undo Copy | down"},
      {"Undone: nothing unsaved, with redo", 6,
       [](Session& s) {
         s.Run(channels::ReadCommand);
         s.RowSelected(1);
         s.Run(channels::MoveToTopCommand);
         s.Run(channels::UndoCommand);
       },
       "Top Bottom MoveTo Sort Properties Listed Preview Flags Redo Copy | up down"},
      {"Unselected: the arrows stay", 6,
       [](Session& s) {
         s.Run(channels::ReadCommand);
         s.RowSelected(5);
         s.RowUnselected(5);
       },
       "Copy | up"},
      {"Read again after a selection: the arrows stay", 6,
       [](Session& s) {
         s.Run(channels::ReadCommand);
         s.RowSelected(0);
         s.Run(channels::ReadCommand);
       },
       "Copy | down"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(c.channels, c.name);
    c.steps(session());
    EXPECT_EQ(EnabledIn(session()), c.enabled);
  }
}

enum class Hold { Button, Keys };

// A hold begun on row 2 of 8 and moved on twice, then ended as the case says: nothing moves
// after, its repeat is stopped, and all it moved is one step of undo.
TEST_P(SessionTest, EveryWayAHoldEndsMovesNothingAfterAndLeavesOneStep) {
  struct Case {
    const char* name;
    Hold hold;
    std::function<void(Session&)> end;
  };
  const std::vector<Case> cases = {
      {"the button released", Hold::Button, [](Session& s) { s.ArrowUp(+1); }},
      {"the button lost the mouse", Hold::Button, [](Session& s) { s.ArrowLost(+1); }},
      {"the window lost the keyboard, with the button", Hold::Button,
       [](Session& s) { s.Deactivated(); }},
      {"the last row reached", Hold::Button,
       [](Session& s) {
         s.Tick(SessionTimer::Down);
         s.Tick(SessionTimer::Down);
         s.ArrowLost(+1);
         EXPECT_TRUE(s.Hold().IsUnderWay()) << "the button disabled at the end gets no release";
         s.Tick(SessionTimer::Down);
       }},
      {"a row selected", Hold::Button, [](Session& s) { s.RowSelected(0); }},
      {"a command", Hold::Button, [](Session& s) { s.Run(channels::CopyCommand); }},
      {"the list's menu", Hold::Button, [](Session& s) { s.MenuOpens(); }},
      {"a failure", Hold::Button, [](Session& s) { s.Failed(); }},
      {"the arrow key or Alt released", Hold::Keys, [](Session& s) { s.AltArrowUp(); }},
      {"the window lost the keyboard, with the keys", Hold::Keys,
       [](Session& s) { s.Deactivated(); }},
      {"a row selected, with the keys", Hold::Keys, [](Session& s) { s.RowSelected(0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(8, c.name);
    Read();
    const std::string read = Names();
    SelectRow(2);
    if (c.hold == Hold::Button) {
      session().ArrowDown(+1);
      EXPECT_EQ(view().Timer(SessionTimer::Down), channels::ArrowHold::FirstRepeatDelay);
      session().Tick(SessionTimer::Down);
      EXPECT_EQ(view().Timer(SessionTimer::Down), channels::ArrowHold::RepeatInterval);
      session().Tick(SessionTimer::Down);
    } else {
      session().AltArrowDown(+1, false);
      session().AltArrowDown(+1, true);
      session().AltArrowDown(+1, true);
    }
    ASSERT_EQ(session().SelectedRow(), 5);
    EXPECT_EQ(view().FocusMarkWent(), c.hold == Hold::Keys);

    c.end(session());
    EXPECT_FALSE(session().Hold().IsUnderWay());
    EXPECT_FALSE(view().Timer(SessionTimer::Down)) << "its repeat ticks no more";
    const std::string ended = Names();
    session().Tick(SessionTimer::Down);
    session().AltArrowDown(-1, true);
    session().ArrowUp(+1);
    EXPECT_EQ(ended, Names()) << "nothing moves once the hold has ended";

    session().Run(channels::UndoCommand);
    EXPECT_EQ(read, Names()) << "the hold was one step";
    EXPECT_EQ(session().SelectedRow(), 2);
    EXPECT_FALSE(session().Editor().CanUndo());
  }
}

// Each command selects the row that shows what it did, and the list's focus mark goes with
// it, but for the arrow buttons, which leave it where it was.
TEST_P(SessionTest, EachCommandSelectsTheRowOfWhatItDid) {
  struct Case {
    const char* name;
    int from;
    std::function<void(Session&, test_support::RecordingView&)> command;
    int selected;
    const char* names;
  };
  const auto run = [](channels::CommandId id) {
    return [id](Session& s, test_support::RecordingView&) { s.Run(id); };
  };
  const std::vector<Case> cases = {
      {"Move to top", 3, run(channels::MoveToTopCommand), 0, "3, 0, 1, 2, 4, 5"},
      {"Move to bottom", 1, run(channels::MoveToBottomCommand), 5, "0, 2, 3, 4, 5, 1"},
      {"Move to 4", 1, [](Session& s, auto&) { s.MoveToChosen(4); }, 4, "0, 2, 3, 4, 1, 5"},
      {"A drop", 0, [](Session& s, auto&) { s.RowDropped(0, 2); }, 2, "1, 2, 0, 3, 4, 5"},
      {"The down button", 1,
       [](Session& s, auto&) {
         s.ArrowDown(+1);
         s.ArrowUp(+1);
       },
       2, "0, 2, 1, 3, 4, 5"},
      {"Alt+Up", 1,
       [](Session& s, auto&) {
         s.AltArrowDown(-1, false);
         s.AltArrowUp();
       },
       0, "1, 0, 2, 3, 4, 5"},
      {"Sort from here down", 2,
       [](Session& s, auto&) {
         s.MoveToChosen(5);
         s.RowSelected(1);
         s.Run(channels::SortCommand);
       },
       1, "0, 1, 2, 3, 4, 5"},
      {"A pasted order follows the selected channel", 1,
       [](Session& s, test_support::RecordingView& v) {
         v.clipboard = "Station 5\r\nStation 1\r\n";
         s.Run(channels::PasteCommand);
       },
       1, "5, 1, 0, 2, 3, 4"},
      {"Undo goes back to where the step began", 1,
       [](Session& s, auto&) {
         s.Run(channels::MoveToBottomCommand);
         s.Run(channels::UndoCommand);
       },
       1, "0, 1, 2, 3, 4, 5"},
      {"Redo to where it ended", 1,
       [](Session& s, auto&) {
         s.Run(channels::MoveToBottomCommand);
         s.Run(channels::UndoCommand);
         s.Run(channels::RedoCommand);
       },
       5, "0, 2, 3, 4, 5, 1"},
      {"Find, once its dialog has closed", 1,
       [](Session& s, auto&) {
         s.Run(channels::FindCommand);
         EXPECT_TRUE(s.FindTried("tion 4"));
         EXPECT_EQ(s.SelectedRow(), 1) << "nothing moves while the dialog is open";
         s.FindChosen("tion 4");
       },
       4, "0, 1, 2, 3, 4, 5"},
      {"F3 after a text found nowhere, then another", 3,
       [](Session& s, test_support::RecordingView& v) {
         EXPECT_FALSE(s.FindTried("nowhere"));
         s.Run(channels::FindNextCommand);
         EXPECT_EQ(v.TakeMessages(), std::vector<test_support::WindowEvent>{
                                         test_support::WindowEvent::Warning(
                                             "No channel name contains \"nowhere\".")});
         EXPECT_TRUE(s.FindTried("Station 1"));
         s.Run(channels::FindPreviousCommand);
       },
       1, "0, 1, 2, 3, 4, 5"},
      {"The flags from here down keep the row", 2,
       [](Session& s, auto&) {
         s.FlagsChosen({channels::FlagChoice::Keep, channels::FlagChoice::Clear});
       },
       2, "0, 1, 2, 3, 4, 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(6, c.name);
    Read();
    SelectRow(c.from);
    c.command(session(), view());
    EXPECT_EQ(session().SelectedRow(), c.selected);
    EXPECT_EQ(view().Selected(), c.selected) << "the list shows it";
    EXPECT_EQ(Names(), c.names);
  }
}

// The dialogs show the selected channel, and act only once they hand back their choice.
TEST_P(SessionTest, ADialogShowsTheSelectedChannelAndItsChoiceActsOnceHandedBack) {
  using Kind = test_support::RecordingView::Dialog::Kind;
  Read();
  SelectRow(3);
  session().Run(channels::MoveToNumberCommand);
  session().Run(channels::PropertiesCommand);
  session().Run(channels::FlagsFromHereCommand);
  ASSERT_EQ(view().Dialogs().size(), 3u);
  EXPECT_EQ(view().Dialogs()[0].kind, Kind::MoveTo);
  EXPECT_EQ(view().Dialogs()[0].channel, 3);
  EXPECT_EQ(view().Dialogs()[0].lastChannel, 5);
  EXPECT_EQ(view().Dialogs()[1].kind, Kind::Properties);
  EXPECT_EQ(view().Dialogs()[1].text, "Station 3");
  EXPECT_EQ(view().Dialogs()[2].kind, Kind::Flags);
  EXPECT_EQ(view().Dialogs()[2].channel, 3);
  EXPECT_FALSE(session().Editor().IsUnsaved()) << "nothing changes until a choice comes";

  session().PropertiesConfirmed("Renamed", {true, false});
  EXPECT_EQ(session().Editor().RowEntry(3).Name, "Renamed");
  EXPECT_EQ(session().Editor().RowEntry(3).Data, DataWithFlags(3, '8'));
}

// Another program writes the list while it is read: the watch was armed before, and the change
// is told once the read is through, as any other change, and a Save asks before it writes.
TEST_P(SessionTest, AChangeDuringTheReadIsToldOnceTheReadIsThrough) {
  // Renames channel 1 when the read asks for the data string of channel 3, once.
  class RenamingMidRead final : public channels::RegistryBackend {
   public:
    RenamingMidRead(channels::RegistryBackend& inner, std::function<void()> rename)
        : inner_(inner), rename_(std::move(rename)) {}
    bool OpenKey(channels::RawKey parent, const std::string& path,
                 channels::RawKey& key) override {
      return inner_.OpenKey(parent, path, key);
    }
    bool CreateKey(channels::RawKey parent, const std::string& path,
                   channels::RawKey& key) override {
      return inner_.CreateKey(parent, path, key);
    }
    channels::QueryResult QueryValue(channels::RawKey key, const std::string& name,
                                     channels::ValueType& type, unsigned char* data,
                                     std::uint32_t& size) override {
      if (name == "3" && rename_) {
        std::exchange(rename_, nullptr)();
      }
      return inner_.QueryValue(key, name, type, data, size);
    }
    bool SetValue(channels::RawKey key, const std::string& name, channels::ValueType type,
                  const unsigned char* data, std::uint32_t size) override {
      return inner_.SetValue(key, name, type, data, size);
    }
    void CloseKey(channels::RawKey key) override { inner_.CloseKey(key); }

   private:
    channels::RegistryBackend& inner_;
    std::function<void()> rename_;
  };
  RenamingMidRead renaming(Backend(), [this] { RenameElsewhere(1, "Renamed during the read"); });
  backend_ = &renaming;
  Start();
  Read();
  EXPECT_EQ(session().Editor().RowEntry(1).Name, "Station 1") << "read before the change";

  view().Answer(Answer::No);
  session().RegistryNotice();
  session().Tick(SessionTimer::ReadAgain);
  EXPECT_EQ(view().TakeQuestions(), std::vector<std::string>{ReadAgain});
  SelectRow(0);
  session().Run(channels::MoveToBottomCommand);
  view().Answer(Answer::No);
  session().Run(channels::SaveCommand);
  EXPECT_EQ(view().TakeQuestions().size(), 1u) << "Save anyway?";
  EXPECT_EQ(Registry().Value(PathTo("Tuner") + "\\1", "Channel Name"),
            Sz("Renamed during the read"));
}

// The tuner software scanned again: the list comes back in its own order, one station gone,
// one new, the tuning data of the others new. The user's edits go on it in one step after the
// read.
class ReadInThisOrderTest : public SessionTest {
 protected:
  // The user's edits: channel 4 at the top, channel 2 renamed, channel 1 listed.
  void EditAndRescan() {
    Read();
    SelectRow(4);
    session().Run(channels::MoveToTopCommand);
    SelectRow(3);
    session().PropertiesConfirmed("Mine", {true, true});
    SelectRow(2);
    session().Run(channels::ListedCommand);
    const std::vector<std::string> edited = {
        "Station 4|" + DataWithFlags(4, 0),   "Station 0|" + DataWithFlags(0, '9'),
        "Station 1|" + DataWithFlags(1, '1'), "Mine|" + DataWithFlags(2, '9'),
        "Station 3|" + DataWithFlags(3, '8'), "Station 5|" + DataWithFlags(5, '1')};
    ASSERT_TRUE(std::equal(edited.begin(), edited.end(), Rows().begin()));
    RescanElsewhere({{"Station 5", DataWithFlags(15, '1')},
                     {"New one", DataWithFlags(16, '1')},
                     {"Station 3", DataWithFlags(13, '9')},
                     {"station 2 ", DataWithFlags(12, '1')},
                     {"Station 0", DataWithFlags(10, '1')},
                     {"Renamed by the scan", DataWithFlags(4, 0)}});
  }

  const std::vector<std::string> rescanned = {
      "Station 5|" + DataWithFlags(15, '1'), "New one|" + DataWithFlags(16, '1'),
      "Station 3|" + DataWithFlags(13, '9'), "station 2 |" + DataWithFlags(12, '1'),
      "Station 0|" + DataWithFlags(10, '1'), "Renamed by the scan|" + DataWithFlags(4, 0)};
  const std::vector<std::string> matched = {
      "Station 4|" + DataWithFlags(4, 0),    "Station 0|" + DataWithFlags(10, '9'),
      "Mine|" + DataWithFlags(12, '9'),     "Station 3|" + DataWithFlags(13, '8'),
      "Station 5|" + DataWithFlags(15, '1'), "New one|" + DataWithFlags(16, '1')};
  const char* const told =
      "1 channel is new: \"New one\"; it follows yours as channel 5.\n1 channel is no longer "
      "in the registry's list: \"Station 1\".";
};

TEST_P(ReadInThisOrderTest, TheListShownGoesOnTheListReadAsOneStepAfterIt) {
  ASSERT_NO_FATAL_FAILURE(EditAndRescan());
  session().Run(channels::ReadInOrderCommand);
  EXPECT_EQ(Rows(), matched);
  EXPECT_EQ(view().TakeMessages(), std::vector<test_support::WindowEvent>{
                                       test_support::WindowEvent::Warning(told)});
  EXPECT_EQ(session().SelectedRow(), 5) << "the first new channel";
  EXPECT_TRUE(session().IsEnabled(channels::SaveCommand));

  session().Run(channels::UndoCommand);
  EXPECT_EQ(Rows(), rescanned) << "the list as read";
  EXPECT_FALSE(session().IsEnabled(channels::SaveCommand)) << "nothing to write";
  EXPECT_FALSE(session().Editor().CanUndo()) << "the history before it is gone";
  session().Run(channels::RedoCommand);
  EXPECT_EQ(Rows(), matched);

  session().Run(channels::SaveCommand);
  EXPECT_EQ(Saved(6), matched);
  EXPECT_EQ(view().TakeQuestions(), std::vector<std::string>{}) << "the list read is saved over";
}

// Read it again? and Save anyway? offer the same as a third answer; over a list of another
// length a Save offers nothing else, since it never writes "Channel Range".
TEST_P(ReadInThisOrderTest, TheQuestionsOfAChangedListOfferItAndASaveOfAnotherLengthOnlyIt) {
  const unsigned every =
      channels::OffersYes | channels::OffersYesInMyOrder | channels::OffersNo;
  struct Case {
    const char* name;
    std::function<void(Session&)> ask;
    std::string question;
    unsigned offers;
  };
  const std::string changed = "The channel list in the registry has changed since it was read.";
  const std::vector<Case> cases = {
      {"Save anyway?", [](Session& s) { s.Run(channels::SaveCommand); },
       changed + " Save anyway?", every},
      {"a Save over another length", [](Session& s) { s.Run(channels::SaveCommand); },
       changed + " It now has 6 channels instead of 7, so saving would leave a mix of both "
                 "lists. Read it again in your order?",
       channels::OffersYesInMyOrder | channels::OffersNo},
      {"Exit, saving over another length", [](Session& s) { s.Run(channels::ExitCommand); },
       changed + " It now has 6 channels instead of 7, so saving would leave a mix of both "
                 "lists. Read it again in your order?",
       channels::OffersYesInMyOrder | channels::OffersNo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(c.question == changed + " Save anyway?" ? 6 : 7, c.name);
    ASSERT_NO_FATAL_FAILURE(EditAndRescan());
    if (c.name == std::string("Exit, saving over another length")) {
      view().Answer(Answer::Yes);
    }
    view().Answer(Answer::No);
    c.ask(session());
    std::vector<std::string> asked = view().TakeQuestions();
    EXPECT_EQ(asked.back(), c.question);
    EXPECT_EQ(view().TakeOffers().back(), c.offers);
    EXPECT_EQ(Saved(6), rescanned) << "No writes nothing";
    EXPECT_FALSE(view().Quitted());

    if (c.name == std::string("Exit, saving over another length")) {
      view().Answer(Answer::Yes);
    }
    view().Answer(Answer::YesInMyOrder);
    c.ask(session());
    view().TakeQuestions();
    EXPECT_EQ(Rows().back(), "New one|" + DataWithFlags(16, '1'));
    EXPECT_EQ(Saved(6), rescanned) << "the user's list goes on the new one, and nothing more";
    EXPECT_FALSE(view().Quitted());
  }
}

INSTANTIATE_TEST_SUITE_P(Registry, ReadInThisOrderTest,
                         testing::ValuesIn(test_support::RegistryKinds()),
                         test_support::RegistryKindName);

INSTANTIATE_TEST_SUITE_P(Registry, SessionTest, testing::ValuesIn(test_support::RegistryKinds()),
                         test_support::RegistryKindName);

// A watch that the registry refuses to go on with can no longer tell whether the list
// changes: the change that came is asked about once, and from then on every Save asks, until
// a Read watches the list anew. Only the registry in memory can be made to refuse.
TEST(SessionWatchRefusedTest, AListWhoseWatchStopsCountsAsChangedUntilReadAgain) {
  test_support::MemoryRegistry registry;
  registry.SetRaw("Tuner", "Channel Range", Dword(1));
  for (const char* number : {"0", "1"}) {
    registry.SetRaw(std::string("Tuner\\") + number, "Channel Name",
                    Sz(std::string("Station ") + number));
    registry.SetRaw(std::string("Tuner\\") + number, number,
                    Sz(DataWithFlags(number[0] - '0', '9')));
  }
  test_support::MemoryKeyWatch keyWatch(registry);
  test_support::RecordingView view;
  view.path = "Tuner";
  channels::ChannelTable table;
  Session session(table, {registry, registry.Root()}, keyWatch, TestLocale, view);
  session.Run(channels::ReadCommand);

  keyWatch.RefuseRenewals(true);
  registry.SetRaw("Tuner\\0", "Channel Name", Sz("Renamed"));
  view.Answer(Answer::No);
  session.RegistryNotice();
  session.Tick(SessionTimer::ReadAgain);
  registry.SetRaw("Tuner\\0", "Channel Name", Sz("Renamed again"));
  session.RegistryNotice();
  EXPECT_FALSE(view.Timer(SessionTimer::ReadAgain)) << "nothing more to ask";
  EXPECT_EQ(view.TakeQuestions(), std::vector<std::string>{ReadAgain}) << "asked once";

  session.RowSelected(0);
  session.Run(channels::MoveToBottomCommand);
  view.Answer(Answer::No);
  session.Run(channels::SaveCommand);
  EXPECT_EQ(view.TakeQuestions().size(), 1u) << "Save anyway?";
  EXPECT_EQ(*registry.Raw("Tuner\\0", "Channel Name"), Sz("Renamed again")) << "not written";

  keyWatch.RefuseRenewals(false);
  session.Run(channels::ReadCommand);
  session.RowSelected(0);
  session.Run(channels::MoveToBottomCommand);
  session.Run(channels::SaveCommand);
  EXPECT_EQ(view.TakeQuestions(), std::vector<std::string>()) << "watched anew";
}

}  // namespace
