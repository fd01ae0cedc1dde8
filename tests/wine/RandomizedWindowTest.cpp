#include "tests/support/ChannelListModel.h"
#include "tests/wine/MainWindowFixture.h"

#include <commctrl.h>

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using test_support::ChannelListModel;
using test_support::ModelRead;
using test_support::ModelRow;
using test_support::ModelValue;
using test_support::OneIn;
using test_support::Pick;
using winetest::Click;
using winetest::PumpMessages;

const int Commands = 800;

enum class Command {
  Read, Select, Unselect, Press, Hold, Jump, Edit, Save, ChangePath, Undo, Redo
};
const int CommandCount = 11;
const char* const CommandNames[CommandCount] = {"read", "select", "unselect", "press",
                                                "hold", "jump",   "edit",     "save",
                                                "path", "undo",   "redo"};
const int Weights[CommandCount] = {8, 12, 3, 16, 8, 5, 14, 12, 7, 8, 6};

class Win32Look final : public test_support::RegistryLook {
 public:
  bool HasKey(const std::string& path) const override { return winetest::KeyExists(path); }

  std::optional<ModelValue> Value(const std::string& keyPath,
                                  const std::string& name) const override {
    DWORD type = REG_NONE;
    const std::string bytes = winetest::ReadValue(keyPath, name, &type);
    if (type == REG_NONE) {
      return std::nullopt;
    }
    return ModelValue{type, bytes};
  }
};

// The main window and its properties dialog driven at random, as a user would, beside the
// model; the model also keeps what the window should show around the rows, and every state
// since the last Read for Undo and Redo.
class RandomizedWindowTest : public winetest::MainWindowFixture {
 protected:
  void SeedRegistry() {
    model.SeedTuners(random);
    for (const auto& [path, values] : model.Keys()) {
      winetest::CreateKey(path);
      for (const auto& [name, value] : values) {
        winetest::WriteValue(path, name, value.type, value.bytes);
      }
    }
    main.Reg.SetText(tuner);
  }

  void Run(Command command) {
    switch (command) {
      case Command::Read:
        ReadTuner();
        break;
      case Command::Select:
        if (RowCount() > 0) {
          const int row = Pick(random, RowCount());
          what = "row " + std::to_string(row);
          SelectRow(row);
          ShowSelected(row);
        }
        break;
      case Command::Unselect:
        what = "row " + std::to_string(selected);
        ClickBelowTheRows();
        selected = -1;
        break;
      case Command::Press:
        PressArrow(OneIn(random, 2) ? -1 : 1, 0);
        break;
      case Command::Hold:
        PressArrow(OneIn(random, 2) ? -1 : 1, 1 + Pick(random, 7));
        break;
      case Command::Jump:
        JumpToEnd(OneIn(random, 2));
        break;
      case Command::Edit:
        EditSelected();
        break;
      case Command::Save:
        SaveTuner();
        break;
      case Command::ChangePath:
        tuner = tuners[static_cast<std::size_t>(Pick(random, static_cast<int>(tuners.size())))];
        what = tuner;
        main.Reg.SetText(tuner);
        break;
      case Command::Undo:
        UndoStep();
        break;
      case Command::Redo:
        RedoStep();
        break;
    }
  }

  int RowCount() const { return static_cast<int>(model.rows.size()); }

  // A row became selected: the arrow buttons say whether it can go up and down.
  void ShowSelected(int row) {
    selected = row;
    upEnabled = row > 0;
    downEnabled = row < RowCount() - 1;
  }

  void Changed(int selectedBefore) {
    history.Push(selectedBefore, model.rows, selected);
  }

  void ReadTuner() {
    what = "reading " + tuner;
    SCOPED_TRACE(what);
    const std::size_t seen = boxes.Seen().size();
    const ModelRead read = model.Read(tuner);
    std::vector<std::string> expected;
    switch (read.outcome) {
      case ModelRead::Outcome::NoTunerKey:
        expected.push_back("Invalid registry name!");
        break;
      case ModelRead::Outcome::NoChannelRange:
        expected.push_back("Failed to get data for 'Channel Range'");
        break;
      case ModelRead::Outcome::Read:
        for (const int channel : read.missing) {
          expected.push_back("Registry not found: " + tuner + "\\" + std::to_string(channel));
        }
        selected = -1;
        history.Clear(model.rows);
        break;
    }
    // The model says beforehand which boxes the read shows: each is answered as it comes.
    for (std::size_t box = 0; box < expected.size(); ++box) {
      boxes.Press("OK");
    }
    Click(main.ReadB.Handle());
    PumpMessages();
    const std::vector<std::string> texts = boxes.SeenTexts();
    EXPECT_EQ(expected, std::vector<std::string>(texts.begin() + static_cast<std::ptrdiff_t>(seen),
                                                 texts.end()));
  }

  // A press on an arrow button held for some ticks of its repeat timer, then released.
  void PressArrow(int direction, int ticks) {
    what = "row " + std::to_string(selected) + (direction < 0 ? ", up" : ", down") +
           " held for " + std::to_string(ticks) + " ticks";
    SCOPED_TRACE(what);
    const bool enabled = direction < 0 ? upEnabled : downEnabled;
    if (!enabled) {
      return;  // a disabled button takes no mouse input
    }
    gui::PictureButton& button = direction < 0 ? main.upB : main.downB;
    gui::Timer& timer = direction < 0 ? main.upt : main.downt;
    auto tick = [this, direction] {
      direction < 0 ? main.uptTimer() : main.downtTimer();
    };
    MouseDown(button);
    for (int count = 0; count < ticks && timer.IsEnabled(); ++count) {
      tick();
    }
    MouseUp(button);
    // At the end of the list the button is disabled and misses the release; the next tick
    // stops the timer.
    if (timer.IsEnabled()) {
      tick();
    }
    PumpMessages();

    if (selected < 0) {
      return;
    }
    const int before = selected;
    for (int moves = 0; moves <= ticks; ++moves) {
      const int next = selected + direction;
      if (next < 0 || next >= RowCount()) {
        break;
      }
      model.Exchange(selected, next);
      selected = next;
    }
    ShowSelected(selected);
    Changed(before);
  }

  void JumpToEnd(bool top) {
    what = "row " + std::to_string(selected) + (top ? " to the top" : " to the bottom");
    SCOPED_TRACE(what);
    top ? main.Session().MoveToTop() : main.Session().MoveToBottom();
    PumpMessages();
    const int to = top ? 0 : RowCount() - 1;
    if (selected < 0 || selected == to) {
      return;
    }
    const int before = selected;
    model.Carry(selected, to);
    ShowSelected(to);
    Changed(before);
  }

  // A click on the empty part of the list, which unselects the row.
  void ClickBelowTheRows() {
    RECT client;
    GetClientRect(main.CHlist.Handle(), &client);
    const LPARAM at = MAKELPARAM(client.right / 2, client.bottom - 8);
    SendMessageA(main.CHlist.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(main.CHlist.Handle(), WM_LBUTTONUP, 0, at);
    PumpMessages();
  }

  // A double click in a row's name column, as the list gets it from the mouse.

  // Opens the properties of the selected row, checks what they show, and changes the name
  // and the flags a user can change before pressing OK or Cancel.
  void EditSelected() {
    if (selected < 0) {
      main.CHlistDblClick();
      PumpMessages();
      EXPECT_FALSE(edit.IsVisible()) << "no row is selected";
      return;
    }
    const bool byMouse = OneIn(random, 2);
    what = "properties of row " + std::to_string(selected) +
           (byMouse ? " by double click" : " opened directly");
    SCOPED_TRACE(what);
    byMouse ? DoubleClickRow(selected) : main.CHlistDblClick();
    PumpMessages();
    ASSERT_TRUE(edit.IsVisible());
    const ModelRow& row = model.rows[static_cast<std::size_t>(selected)];
    const bool hasFlags = model.HasFlagsDigit(selected);
    EXPECT_EQ(row.name, edit.NameE.Text());
    EXPECT_EQ(std::to_string(row.channel), edit.posL.Text());
    EXPECT_EQ(model.Flags(selected),
              std::make_pair(edit.previewCB.IsChecked(), edit.listCB.IsChecked()));
    EXPECT_EQ(hasFlags, edit.previewCB.IsEnabled());
    EXPECT_EQ(hasFlags, edit.listCB.IsEnabled());

    const std::string name = OneIn(random, 3) ? row.name : test_support::RandomText(random, 12);
    std::pair<bool, bool> flags = model.Flags(selected);
    if (hasFlags) {
      flags = {OneIn(random, 2), OneIn(random, 2)};
      edit.previewCB.SetChecked(flags.first);
      edit.listCB.SetChecked(flags.second);
    }
    edit.NameE.SetText(name);
    const bool ok = !OneIn(random, 4);
    what += ok ? ", OK" : ", Cancel";
    Click(ok ? edit.OkEB.Handle() : edit.cancelEB.Handle());
    PumpMessages();
    if (ok) {
      const std::vector<ModelRow> before = model.rows;
      model.Confirm(selected, name, flags);
      if (model.rows != before) {
        Changed(selected);  // a confirmation that changes nothing is no step
      }
    }
  }

  void SaveTuner() {
    if (!model.Unsaved()) {
      return;  // a disabled button takes no click
    }
    what = "saving to " + tuner;
    SCOPED_TRACE(what);
    Click(main.SaveB.Handle());
    PumpMessages();
    model.Save(tuner);
    ++savesCompared;
    EXPECT_TRUE(model.Matches(Win32Look()));
  }

  void UndoStep() {
    what = history.InEffect();
    main.Session().Undo();
    PumpMessages();
    if (history.CanUndo()) {
      int row = -1;
      std::tie(model.rows, row) = history.Undo();
      ShowSelected(row);
    }
  }

  void RedoStep() {
    what = history.InEffect();
    main.Session().Redo();
    PumpMessages();
    if (history.CanRedo()) {
      int row = -1;
      std::tie(model.rows, row) = history.Redo();
      ShowSelected(row);
    }
  }

  // The table and the list as the model has the rows, and the controls around them.
  void ExpectWindowAsModel() {
    std::vector<ModelRow> tableRows;
    std::vector<std::pair<std::string, std::string>> listRows;
    for (const std::int32_t channel : table.RowChannels) {
      const channels::TChannelEntry& entry = table.Channels.at(static_cast<std::size_t>(channel));
      tableRows.push_back({channel, entry.Name, entry.Data});
    }
    for (const ModelRow& row : model.rows) {
      listRows.emplace_back(std::to_string(row.channel), row.name);
    }
    EXPECT_EQ(model.rows, tableRows);
    EXPECT_EQ(listRows, Rows());
    EXPECT_EQ(selected, main.CHlist.SelectedRow());
    EXPECT_EQ(model.Unsaved(), main.SaveB.IsEnabled());
    EXPECT_EQ(upEnabled, main.upB.IsEnabled());
    EXPECT_EQ(downEnabled, main.downB.IsEnabled());
    EXPECT_FALSE(main.upt.IsEnabled());
    EXPECT_FALSE(main.downt.IsEnabled());
    EXPECT_FALSE(edit.IsVisible());
    EXPECT_TRUE(main.IsEnabled());
  }

  // A full tuner key, one with gaps, and one that does not exist until a save creates it.
  const std::vector<std::string> tuners = {key.Path() + "\\Full", key.Path() + "\\Gaps",
                                           key.Path() + "\\New\\Tuner"};
  ChannelListModel model{tuners};
  std::mt19937 random;
  std::string tuner = tuners[0];
  int selected = -1;
  bool upEnabled = false;
  bool downEnabled = false;
  test_support::ModelHistory history;
  int savesCompared = 0;
  // What the action at hand did, for the messages of failed checks.
  std::string what;
};

TEST_F(RandomizedWindowTest, HundredsOfUserActionsLeaveTheRegistryAsTheModelSays) {
  const std::uint32_t seed = test_support::RandomSeed(20240611);
  SCOPED_TRACE("seed " + std::to_string(seed) + " (CORVANE_RANDOM_SEED runs another)");
  random.seed(seed);
  SeedRegistry();
  int counts[CommandCount] = {};
  for (int number = 0; number < Commands && !HasFailure(); ++number) {
    const int picked = test_support::PickWeighted(random, Weights);
    SCOPED_TRACE("action " + std::to_string(number) + ": " + CommandNames[picked]);
    what.clear();
    Run(static_cast<Command>(picked));
    ++counts[picked];
    SCOPED_TRACE(what);
    ExpectWindowAsModel();
  }
  std::cout << "seed " << seed << ":";
  for (int command = 0; command < CommandCount; ++command) {
    std::cout << ' ' << CommandNames[command] << ' ' << counts[command];
  }
  std::cout << ", " << savesCompared << " saves compared\n";
}

}  // namespace
