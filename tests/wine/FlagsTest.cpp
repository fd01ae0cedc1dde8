// The flags of the channels as a user changes them in the list, with real input: Space and F8
// for the selected channel, the list's menu with both flags checked as they are, and the
// dialog of the flags from here down by keyboard and by mouse, down to the registry.
#include "tests/wine/MainWindowFixture.h"
#include "tests/wine/MenuLook.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using gui::CheckBox;
using winetest::ClickAt;
using winetest::MenuLook;
using winetest::PumpMessages;
using winetest::PumpMessagesFor;
using winetest::TypeKeys;

// A data string of 24 bytes with the flags digit at offset 21 and bytes around it that no
// code page conversion would leave alone; "_" stands for one of 21 bytes, too short for
// flags.
std::string DataWith(char digit) {
  const std::string head = std::string("T\x80") + "123456789ABCDEFGHIJ";
  return digit == '_' ? head : head + digit + "\xFFz";
}

POINT CentreOf(HWND window) {
  RECT bounds;
  GetWindowRect(window, &bounds);
  return {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
}

std::string WindowText(HWND window) {
  char text[256] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// A click that no double click can take in with the one before, as a user's next click on the
// same place after a moment.
void ClickAgainAt(POINT screen) {
  PumpMessagesFor(GetDoubleClickTime() + 50);
  ClickAt(screen);
}

class FlagsTest : public winetest::MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    SetForegroundWindow(main.Handle());
    PumpMessages();
  }

  // Channels named "Station n" whose flags digits are the digits given, read.
  void SeedDigits(const std::string& digits) {
    std::vector<std::string> names;
    std::vector<std::string> data;
    for (std::size_t channel = 0; channel < digits.size(); ++channel) {
      names.push_back("Station " + std::to_string(channel));
      data.push_back(DataWith(digits[channel]));
    }
    key.SeedChannels(names, data);
    Read();
  }

  // The data strings of the table, by channel.
  std::vector<std::string> TableData() const {
    std::vector<std::string> data;
    for (const auto& entry : table.Channels) {
      data.push_back(entry.Data);
    }
    return data;
  }

  static std::vector<std::string> DataWithDigits(const std::string& digits) {
    std::vector<std::string> data;
    for (const char digit : digits) {
      data.push_back(DataWith(digit));
    }
    return data;
  }

  // The data values in the registry, each with the NUL that ends a string there.
  std::vector<std::string> SavedData() const {
    std::vector<std::string> data;
    for (std::size_t channel = 0; channel < table.Channels.size(); ++channel) {
      const std::string name = std::to_string(channel);
      const std::string value = key.Value(name, name);
      data.push_back(value.substr(0, value.size() - 1));
    }
    return data;
  }

  POINT RowOnScreen(int row) const {
    POINT centre = RowCentre(row);
    ClientToScreen(main.CHlist.Handle(), &centre);
    return centre;
  }

  // The list's menu at the row, asked for with a right click, with the item of the key chosen.
  void ChooseFromMenu(int row, WORD itemKey) {
    const MenuLook look(itemKey);
    PumpMessagesFor(GetDoubleClickTime() + 50);
    winetest::RightClickThenType(RowOnScreen(row), {});
    ASSERT_FALSE(MenuLook::Items().empty()) << "a menu opened";
  }

  void ExpectDialogClosed() const {
    EXPECT_FALSE(flagsDialog.IsVisible());
    EXPECT_TRUE(main.IsEnabled());
  }

};

TEST_F(FlagsTest, SpaceAndF8TurnTheSelectedChannelsFlagsOverEachAsOneStepOfUndo) {
  const std::string seeded = "13089A_";
  struct Case {
    int row;
    WORD key;
    std::string after;
  };
  // Written as confirming the properties writes them: a 3 loses its 2 on the way.
  const Case cases[] = {
      {0, VK_SPACE, "03089A_"}, {1, VK_SPACE, "10089A_"}, {2, VK_SPACE, "13189A_"},
      {3, VK_SPACE, "13099A_"}, {4, VK_F8, "13081A_"},    {3, VK_F8, "13009A_"},
      {5, VK_F8, "130898_"},
  };
  SeedDigits(seeded);
  for (const Case& c : cases) {
    SCOPED_TRACE("row " + std::to_string(c.row) + (c.key == VK_SPACE ? ", Space" : ", F8"));
    ClickAt(RowOnScreen(c.row));
    ASSERT_EQ(c.row, main.CHlist.SelectedRow());
    TypeKeys({c.key});
    EXPECT_EQ(DataWithDigits(c.after), TableData());
    EXPECT_TRUE(main.SaveB.IsEnabled());
    EXPECT_TRUE(main.Editor().IsRowChanged(c.row));
    EXPECT_EQ(c.row, main.CHlist.SelectedRow());
    TypeKeys({VK_CONTROL, 'Z'});
    EXPECT_EQ(DataWithDigits(seeded), TableData()) << "one step undone, byte for byte";
    EXPECT_FALSE(main.SaveB.IsEnabled());
    EXPECT_FALSE(main.Editor().CanUndo());
  }

  ClickAt(RowOnScreen(6));
  TypeKeys({VK_SPACE});
  TypeKeys({VK_F8});
  EXPECT_EQ(DataWithDigits(seeded), TableData()) << "a data string without flags";
  EXPECT_FALSE(main.Editor().CanUndo());
  EXPECT_FALSE(main.SaveB.IsEnabled());
}

// As a held Space checks a box once, however long the keyboard repeats it.
TEST_F(FlagsTest, SpaceAndF8HeldDownTurnTheFlagOverOnce) {
  SeedDigits("11");
  struct Case {
    WORD key;
    std::string after;
  };
  const Case cases[] = {{VK_SPACE, "01"}, {VK_F8, "91"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key == VK_SPACE ? "Space" : "F8");
    ClickAgainAt(RowOnScreen(0));
    winetest::Type({winetest::Down(c.key), winetest::Down(c.key), winetest::Down(c.key),
                    winetest::Up(c.key)});
    EXPECT_EQ(DataWithDigits(c.after), TableData());
    TypeKeys({VK_CONTROL, 'Z'});
    EXPECT_FALSE(main.Editor().CanUndo()) << "one step";
  }
}

TEST_F(FlagsTest, TheMenuShowsBothFlagsOfTheSelectedChannelCheckedAndTurnsThemOver) {
  SeedDigits("91_");
  const std::string listed = "&Listed\tSpace";
  const std::string preview = "Pre&view\tF8";
  struct Step {
    int row;
    WORD key;
    bool listedChecked;
    bool previewChecked;
    std::string after;
  };
  const Step steps[] = {
      {0, 'L', true, true, "81_"},
      {0, 'V', false, true, "01_"},
      {1, 'V', true, false, "09_"},
      {1, 'L', true, true, "08_"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE("row " + std::to_string(step.row) + ", " + static_cast<char>(step.key));
    ChooseFromMenu(step.row, step.key);
    EXPECT_EQ(step.listedChecked, MenuLook::Checked(listed));
    EXPECT_EQ(step.previewChecked, MenuLook::Checked(preview));
    EXPECT_TRUE(MenuLook::Enabled(listed));
    EXPECT_TRUE(MenuLook::Enabled(preview));
    EXPECT_EQ(DataWithDigits(step.after), TableData());
  }

  ChooseFromMenu(2, 'L');
  EXPECT_FALSE(MenuLook::Enabled(listed)) << "no flags to change";
  EXPECT_FALSE(MenuLook::Enabled(preview));
  EXPECT_FALSE(MenuLook::Checked(listed));
  EXPECT_FALSE(MenuLook::Checked(preview));
  EXPECT_TRUE(MenuLook::Enabled("Flags from &here down..."));
  EXPECT_EQ(DataWithDigits("08_"), TableData());
  EXPECT_FALSE(flagsDialog.IsVisible());
}

// A box that starts mixed goes round all three states; Enter takes what the boxes show.
TEST_F(FlagsTest, TheDialogByKeyboardSetsTheFlagsOfTheRestOfTheListInOneStep) {
  const std::string seeded = "0913_78A";
  SeedDigits(seeded);
  main.CHlist.SelectAndFocus(2);
  FocusList();
  {
    const MenuLook look('H');
    TypeKeys({VK_SHIFT, VK_F10});
  }
  ASSERT_TRUE(flagsDialog.IsVisible());
  EXPECT_FALSE(main.IsEnabled());
  EXPECT_EQ("Flags from here down", WindowText(flagsDialog.Handle()));
  EXPECT_EQ("Channels 2 to 7", flagsDialog.rangeL.Text());
  EXPECT_EQ(CheckBox::State::Mixed, flagsDialog.previewCB.GetState()) << "only the 8 has it";
  EXPECT_EQ(CheckBox::State::Mixed, flagsDialog.listCB.GetState()) << "the 1, 3 and 7 have it";
  EXPECT_EQ(flagsDialog.previewCB.Handle(), GetFocus());

  const CheckBox::State round[] = {CheckBox::State::Clear, CheckBox::State::Checked,
                                   CheckBox::State::Mixed, CheckBox::State::Clear};
  for (const CheckBox::State state : round) {
    TypeKeys({VK_MENU, 'L'});
    EXPECT_EQ(state, flagsDialog.listCB.GetState());
  }
  EXPECT_EQ(flagsDialog.listCB.Handle(), GetFocus());
  TypeKeys({VK_RETURN});
  ExpectDialogClosed();
  // Listed cleared; the preview flag and the channels whose flags stay as they were.
  const std::string after = "0900_08A";
  EXPECT_EQ(DataWithDigits(after), TableData());
  EXPECT_EQ("2 3 5", [this] {
    std::string rows;
    for (int row = 0; row < main.CHlist.RowCount(); ++row) {
      if (main.Editor().IsRowChanged(row)) {
        rows += (rows.empty() ? "" : " ") + std::to_string(row);
      }
    }
    return rows;
  }());
  EXPECT_EQ(2, main.CHlist.SelectedRow());

  TypeKeys({VK_CONTROL, 'Z'});
  EXPECT_EQ(DataWithDigits(seeded), TableData()) << "one step";
  EXPECT_FALSE(main.SaveB.IsEnabled());
  TypeKeys({VK_CONTROL, 'Y'});
  EXPECT_EQ(DataWithDigits(after), TableData());
  TypeKeys({VK_MENU, 'S'});
  ASSERT_FALSE(main.SaveB.IsEnabled()) << "saved";
  EXPECT_EQ(DataWithDigits(after), SavedData()) << "the registry byte for byte";
}

// A box that starts checked or clear offers those two alone; Cancel, Escape and the close
// box change nothing, and each opening shows the list as it is.
TEST_F(FlagsTest, TheDialogByMouseOffersTwoStatesForAFlagAllHaveAndForgetsWhatWasCancelled) {
  SeedDigits("19999");
  ClickAt(RowOnScreen(1));
  winetest::RightClickThenType(RowOnScreen(1), {'H'});
  ASSERT_TRUE(flagsDialog.IsVisible());
  EXPECT_EQ("Channels 1 to 4", flagsDialog.rangeL.Text());
  EXPECT_EQ(CheckBox::State::Checked, flagsDialog.previewCB.GetState());
  EXPECT_EQ(CheckBox::State::Checked, flagsDialog.listCB.GetState());
  for (const CheckBox::State state :
       {CheckBox::State::Clear, CheckBox::State::Checked, CheckBox::State::Clear}) {
    ClickAgainAt(CentreOf(flagsDialog.listCB.Handle()));
    EXPECT_EQ(state, flagsDialog.listCB.GetState());
  }
  ClickAt(CentreOf(flagsDialog.OkFB.Handle()));
  ExpectDialogClosed();
  EXPECT_EQ(DataWithDigits("18888"), TableData());

  struct Case {
    const char* how;
    std::function<void()> close;
  };
  const Case cases[] = {
      {"Cancel", [this] { ClickAt(CentreOf(flagsDialog.cancelFB.Handle())); }},
      {"Escape", [] { TypeKeys({VK_ESCAPE}); }},
      {"close box", [this] { winetest::ClickCloseBox(flagsDialog.Handle()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    winetest::RightClickThenType(RowOnScreen(1), {'H'});
    ASSERT_TRUE(flagsDialog.IsVisible());
    EXPECT_EQ(CheckBox::State::Checked, flagsDialog.previewCB.GetState()) << "as the list is";
    EXPECT_EQ(CheckBox::State::Clear, flagsDialog.listCB.GetState());
    ClickAt(CentreOf(flagsDialog.previewCB.Handle()));
    ClickAt(CentreOf(flagsDialog.listCB.Handle()));
    c.close();
    PumpMessages();
    ExpectDialogClosed();
    EXPECT_EQ(DataWithDigits("18888"), TableData());
  }
  TypeKeys({VK_CONTROL, 'Z'});
  EXPECT_EQ(DataWithDigits("19999"), TableData()) << "the Ok was the only step";
  EXPECT_FALSE(main.Editor().CanUndo());
}

TEST_F(FlagsTest, TheDialogSaysWhichChannelsItCoversAndHasNoBoxesForChannelsWithoutFlags) {
  SeedDigits("9__9");
  ClickAt(RowOnScreen(1));
  winetest::RightClickThenType(RowOnScreen(1), {'H'});
  ASSERT_TRUE(flagsDialog.IsVisible());
  EXPECT_EQ("Channels 1 to 3", flagsDialog.rangeL.Text());
  EXPECT_EQ(CheckBox::State::Checked, flagsDialog.listCB.GetState()) << "the 9 alone counts";
  TypeKeys({VK_ESCAPE});

  ClickAt(RowOnScreen(2));
  winetest::RightClickThenType(RowOnScreen(2), {'H'});
  ASSERT_TRUE(flagsDialog.IsVisible());
  EXPECT_EQ("Channels 2 to 3", flagsDialog.rangeL.Text());
  TypeKeys({VK_ESCAPE});

  // Of the last channel alone, whose range has no flags once it is the short one.
  SeedDigits("9__");
  ClickAt(RowOnScreen(2));
  winetest::RightClickThenType(RowOnScreen(2), {'H'});
  ASSERT_TRUE(flagsDialog.IsVisible());
  EXPECT_EQ("Channel 2", flagsDialog.rangeL.Text());
  EXPECT_FALSE(flagsDialog.previewCB.IsEnabled());
  EXPECT_FALSE(flagsDialog.listCB.IsEnabled());
  EXPECT_EQ(flagsDialog.OkFB.Handle(), GetFocus());
  TypeKeys({VK_RETURN});
  ExpectDialogClosed();
  EXPECT_EQ(DataWithDigits("9__"), TableData());
  EXPECT_FALSE(main.Editor().CanUndo());
}

TEST_F(FlagsTest, TheMainWindowTakesNoClickWhileTheDialogIsOpen) {
  SeedDigits("99");
  ClickAt(RowOnScreen(0));
  winetest::RightClickThenType(RowOnScreen(0), {'H'});
  ASSERT_TRUE(flagsDialog.IsVisible());
  RECT bounds;
  GetWindowRect(flagsDialog.Handle(), &bounds);
  EXPECT_NEAR(GetSystemMetrics(SM_CXSCREEN) / 2, (bounds.left + bounds.right) / 2, 1);
  EXPECT_NEAR(GetSystemMetrics(SM_CYSCREEN) / 2, (bounds.top + bounds.bottom) / 2, 1);

  key.SetString("1", "Channel Name", "Changed in the registry");
  boxes.Press("&No");
  ClickAt(CentreOf(main.ReadB.Handle()));
  EXPECT_EQ("Station 1", main.CHlist.CellText(1, 1)) << "no Read";
  EXPECT_TRUE(flagsDialog.IsVisible());
  TypeKeys({VK_ESCAPE});
  winetest::PumpMessagesFor(1000);
  ExpectDialogClosed();
}

}  // namespace
