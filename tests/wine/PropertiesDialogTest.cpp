/*
 * Drives the channel properties dialog through its real windows and checks what it leaves in the
 * in-memory channel table, the list row, the Save button and the registry. A test first writes
 * channels to the registry and has the main window read them, which fills the table and list and
 * leaves Save disabled. Double-clicking a row then opens the dialog on that channel and disables
 * the main window. OK carries the fields into the table and row, while the registry keeps its old
 * values until Save is clicked. Posted messages take effect only once they are pumped, so checks
 * follow a pump.
 */
#include "tests/wine/MainWindowFixture.h"

#include <commctrl.h>

namespace {

using winetest::Click;
using winetest::PumpMessages;

// A data string of 24 bytes with the given flags digit at offset 21.
std::string DataWithFlags(char digit) {
  // The first 21 characters fill offsets 0 to 20 and the literal's closing "2" is cut off, so the
  // digit lands at offset 21 and "zz" brings the length to 24.
  return std::string("P000000000011111111112") .substr(0, 21) + digit + "zz";
}

class PropertiesDialogTest : public winetest::MainWindowFixture {
 protected:
  // Row n gets the name "Station n" and data[n]. Calling it again within a test starts afresh,
  // because the read replaces what the previous case left in the table.
  void SeedFlags(const std::vector<std::string>& data) {
    std::vector<std::string> names;
    for (size_t channel = 0; channel < data.size(); ++channel) {
      names.push_back("Station " + std::to_string(channel));
    }
    key.SeedChannels(names, data);
    Read();
  }


  // A key pressed where the focus is, through the program's message loop.
  static void PressKey(WPARAM key) {
    // Both messages are posted before any is dispatched, so key down and key up reach the same
    // control even when the key closes the dialog and moves the focus.
    PostMessageA(GetFocus(), WM_KEYDOWN, key, 0);
    PostMessageA(GetFocus(), WM_KEYUP, key, 0);
    PumpMessages();
  }

  // Closing hides the dialog and must also enable the main window again; a hidden dialog over a
  // disabled main window would leave the user stuck.
  void ExpectClosed() const {
    EXPECT_FALSE(edit.IsVisible());
    EXPECT_TRUE(main.IsEnabled());
  }
};

TEST_F(PropertiesDialogTest, OpensWithTheChannelsNameNumberAndFlags) {
  struct Case {
    char digit;
    bool preview;
    bool listed;
  };
  // The digit is a sum: 8 ticks preview and 1 ticks listed, so "9" ticks both. "3" is 2 + 1 and
  // shows only listed. "A" ticks neither, although as a hexadecimal digit it would contain the 8.
  const Case cases[] = {{'9', true, true}, {'1', false, true}, {'0', false, false},
                        {'8', true, false}, {'3', false, true}, {'A', false, false}};
  std::vector<std::string> data;
  for (const Case& c : cases) {
    data.push_back(DataWithFlags(c.digit));
  }
  SeedFlags(data);
  for (int row = 0; row < static_cast<int>(std::size(cases)); ++row) {
    SCOPED_TRACE(std::string("flags digit ") + cases[row].digit);
    DoubleClickRow(row);
    ASSERT_TRUE(edit.IsVisible());
    EXPECT_FALSE(main.IsEnabled());
    EXPECT_EQ(cases[row].preview, edit.previewCB.IsChecked());
    EXPECT_EQ(cases[row].listed, edit.listCB.IsChecked());
    EXPECT_EQ("Station " + std::to_string(row), edit.NameE.Text());
    // The number shown counts from zero, as the row does.
    EXPECT_EQ(std::to_string(row), edit.posL.Text());
    Click(edit.cancelEB.Handle());
    PumpMessages();
    ExpectClosed();
  }
}

// OK rewrites the flags digit as the boxes show it, so a "3" becomes "1" although nothing was
// touched; Save is enabled exactly when that, or the name typed, changes the channel.
TEST_F(PropertiesDialogTest, OkEnablesSaveExactlyWhenItChangesTheChannel) {
  struct Case {
    char digit;
    const char* name;
    bool saveEnabled;
    char digitAfter;
  };
  // The unchanged "9" comes after a case that left an undo step, so it also needs the new read to
  // clear that step. The last case differs by one trailing blank, which counts as a change.
  const Case cases[] = {
      {'3', "Station 1", true, '1'},
      {'9', "Station 1", false, '9'},
      {'9', "Station 1 ", true, '9'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("digit ") + c.digit + ", name \"" + c.name + "\"");
    // Row 0 is a bystander: its data is compared at the end to show that OK wrote to the selected
    // channel alone.
    SeedFlags({DataWithFlags('0'), DataWithFlags(c.digit)});
    ASSERT_FALSE(main.SaveB.IsEnabled());
    DoubleClickRow(1);
    edit.NameE.SetText(c.name);
    Click(edit.OkEB.Handle());
    PumpMessages();
    ExpectClosed();
    EXPECT_EQ(c.saveEnabled, main.SaveB.IsEnabled());
    EXPECT_EQ(c.saveEnabled, main.Editor().CanUndo()) << "a change is a step, no change none";
    EXPECT_EQ(1, main.CHlist.SelectedRow()) << "the row stays selected";
    EXPECT_EQ(DataWithFlags(c.digitAfter), table.Channels[1].Data);
    EXPECT_EQ(c.name, table.Channels[1].Name);
    EXPECT_EQ(DataWithFlags('0'), table.Channels[0].Data);
  }
}

TEST_F(PropertiesDialogTest, OkWritesNameAndFlagsIntoEntryAndRow) {
  SeedFlags({DataWithFlags('0'), DataWithFlags('1')});
  DoubleClickRow(0);
  // The two bytes above 0x7F show that the name passes through the edit box and the list
  // unaltered.
  edit.NameE.SetText("Renamed \xC4\xFF");
  edit.previewCB.SetChecked(true);
  edit.listCB.SetChecked(true);
  Click(edit.OkEB.Handle());
  PumpMessages();
  EXPECT_EQ("Renamed \xC4\xFF", table.Channels[0].Name);
  EXPECT_EQ("Renamed \xC4\xFF", main.CHlist.CellText(0, 1));
  EXPECT_EQ(DataWithFlags('9'), table.Channels[0].Data);

  DoubleClickRow(1);
  edit.NameE.SetText("");
  Click(edit.OkEB.Handle());
  // One Save writes the edits of both rows, so the first row's values are checked in the registry
  // only after this click.
  Click(main.SaveB.Handle());
  PumpMessages();
  EXPECT_EQ("", main.CHlist.CellText(1, 1));
  // The registry value is compared with its terminating zero, so an empty name is stored as one
  // byte, not as an empty or absent value.
  EXPECT_EQ(std::string(1, '\0'), key.Value("1", "Channel Name"));
  EXPECT_EQ(std::string("Renamed \xC4\xFF") + '\0', key.Value("0", "Channel Name"));
  EXPECT_EQ(DataWithFlags('9') + '\0', key.Value("0", "0"));
}

TEST_F(PropertiesDialogTest, CancelAndTheCloseBoxChangeNothing) {
  SeedFlags({DataWithFlags('9'), DataWithFlags('1')});
  struct Case {
    const char* how;
    std::function<void(TEditF&)> close;
  };
  const Case cases[] = {
      {"Cancel", [](TEditF& dialog) { Click(dialog.cancelEB.Handle()); }},
      {"close box", [](TEditF& dialog) { winetest::ClickCloseBox(dialog.Handle()); }},
      {"system menu", [](TEditF& dialog) { winetest::CloseBySystemMenu(dialog.Handle()); }},
  };
  // The cases share one seeding, so a change leaking out of one way of closing would also show in
  // the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    DoubleClickRow(1);
    edit.NameE.SetText("Not kept");
    // With listed already ticked, a preview tick that was kept would turn the "1" into "9".
    edit.previewCB.SetChecked(true);
    c.close(edit);
    PumpMessages();
    ExpectClosed();
    EXPECT_EQ("Station 1", table.Channels[1].Name);
    EXPECT_EQ(DataWithFlags('1'), table.Channels[1].Data);
    EXPECT_EQ("Station 1", main.CHlist.CellText(1, 1));
    EXPECT_FALSE(main.SaveB.IsEnabled());
  }
}

TEST_F(PropertiesDialogTest, TheMainWindowTakesNoClickWhileItIsOpen) {
  SeedFlags({DataWithFlags('0'), DataWithFlags('1')});
  DoubleClickRow(0);
  // Makes a read visible: if the click got through to the Read button, the row would change from
  // "Station 0" to this name.
  key.SetString("0", "Channel Name", "Changed in the registry");

  RECT read;
  GetWindowRect(main.ReadB.Handle(), &read);
  // The click goes to a point on the screen rather than to the button's handle, so the disabled
  // main window itself has to stop it.
  auto clickRead = [&read] {
    winetest::ClickAt({(read.left + read.right) / 2, (read.top + read.bottom) / 2});
  };
  clickRead();
  EXPECT_EQ("Station 0", main.CHlist.CellText(0, 1));
  EXPECT_TRUE(edit.IsVisible());

  // The change comes to be told once the dialog is closed; the list stays as shown.
  boxes.Press("&No");
  Click(edit.cancelEB.Handle());
  winetest::PumpMessagesFor(1000);
  EXPECT_EQ(std::vector<std::string>{"The channel list in the registry has changed since it was "
                                     "read. Read it again?"},
            boxes.SeenTexts());
  EXPECT_EQ("Station 0", main.CHlist.CellText(0, 1));
  // The same click now works, which proves that the point was right and that the first click
  // failed only because the dialog was open.
  clickRead();
  EXPECT_EQ("Changed in the registry", main.CHlist.CellText(0, 1)) << "the click reads once enabled";
}

TEST_F(PropertiesDialogTest, RemembersFocusAndPlaceAcrossOpenings) {
  SeedFlags({DataWithFlags('0'), DataWithFlags('1')});
  DoubleClickRow(0);
  EXPECT_EQ(edit.previewCB.Handle(), GetFocus());
  RECT first;
  GetWindowRect(edit.Handle(), &first);
  // The first opening is centred on the screen; the tolerance of 1 absorbs the halves lost in
  // integer division.
  EXPECT_NEAR(GetSystemMetrics(SM_CXSCREEN) / 2, (first.left + first.right) / 2, 1);
  EXPECT_NEAR(GetSystemMetrics(SM_CYSCREEN) / 2, (first.top + first.bottom) / 2, 1);

  // SWP_NOSIZE makes the two zeros for width and height ignored, so only the position changes.
  SetWindowPos(edit.Handle(), nullptr, 40, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  edit.OkEB.Focus();
  PressKey(VK_RETURN);
  ExpectClosed();

  DoubleClickRow(1);
  RECT second;
  GetWindowRect(edit.Handle(), &second);
  EXPECT_EQ(40, second.left);
  EXPECT_EQ(50, second.top);
  EXPECT_EQ(edit.OkEB.Handle(), GetFocus());
}

TEST_F(PropertiesDialogTest, EscapeDoesNothingAndEnterOnlyPressesAFocusedButton) {
  SeedFlags({DataWithFlags('0')});
  DoubleClickRow(0);
  PressKey(VK_ESCAPE);
  EXPECT_TRUE(edit.IsVisible());
  edit.NameE.Focus();
  PressKey(VK_RETURN);
  EXPECT_TRUE(edit.IsVisible());
  edit.previewCB.Focus();
  PressKey(VK_RETURN);
  EXPECT_TRUE(edit.IsVisible());
  // Enter on a focused button does close the dialog, so the keys above did arrive and were ignored
  // on purpose.
  edit.cancelEB.Focus();
  PressKey(VK_RETURN);
  ExpectClosed();
  EXPECT_FALSE(main.SaveB.IsEnabled());
}

TEST_F(PropertiesDialogTest, ADataStringTooShortForFlagsKeepsEveryByte) {
  // The literal is split because a hexadecimal escape takes in all hexadecimal digits after it and
  // would swallow "0123456789ABCDEF". The 3 + 18 bytes end at offset 20, just short of the flags
  // digit at 21.
  const std::string shortData = "S\x80\xFF" "0123456789ABCDEFGH";  // 21 bytes
  SeedFlags({shortData});
  DoubleClickRow(0);
  EXPECT_FALSE(edit.previewCB.IsChecked());
  EXPECT_FALSE(edit.listCB.IsChecked());
  // Without a flags digit there is nothing to write the ticks to, so the boxes are disabled while
  // the name can still be changed.
  EXPECT_FALSE(edit.previewCB.IsEnabled());
  EXPECT_FALSE(edit.listCB.IsEnabled());
  edit.NameE.SetText("Short");
  Click(edit.OkEB.Handle());
  PumpMessages();
  EXPECT_EQ(shortData, table.Channels[0].Data);
  EXPECT_EQ("Short", table.Channels[0].Name);
}

// A name typed with blanks at either end is kept as typed, down to the registry.
TEST_F(PropertiesDialogTest, ANameTypedWithBlanksAtItsEndsIsSavedExactlyAsTyped) {
  const std::vector<std::string> names = {"  Leading", "Trailing  ", " Both  ends ", "   "};
  SeedFlags(std::vector<std::string>(names.size(), DataWithFlags('1')));
  // Simulated keyboard input goes to the foreground window, so the main window has to be in front
  // before the typing starts.
  SetForegroundWindow(main.Handle());
  PumpMessages();
  const auto centreOf = [](HWND window) {
    RECT bounds;
    GetWindowRect(window, &bounds);
    return POINT{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
  };
  for (std::size_t row = 0; row < names.size(); ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    POINT centre = RowCentre(static_cast<int>(row));
    // RowCentre is relative to the list's client area, while the double click needs screen
    // coordinates.
    ClientToScreen(main.CHlist.Handle(), &centre);
    winetest::DoubleClickAt(centre);
    ASSERT_TRUE(edit.IsVisible());
    // A click in the name box, then the whole name selected, so that the typing replaces it.
    winetest::ClickAt(centreOf(edit.NameE.Handle()));
    ASSERT_EQ(edit.NameE.Handle(), GetFocus());
    winetest::TypeKeys({VK_HOME});
    winetest::TypeKeys({VK_SHIFT, VK_END});
    winetest::TypeText(names[row]);
    // Checked before OK, so that a fault in the typing is not mistaken for blanks trimmed by the
    // dialog or by Save.
    ASSERT_EQ(names[row], edit.NameE.Text());
    winetest::ClickAt(centreOf(edit.OkEB.Handle()));
    ASSERT_FALSE(edit.IsVisible());
  }
  winetest::ClickAt(centreOf(main.SaveB.Handle()));
  ASSERT_FALSE(main.SaveB.IsEnabled()) << "saved";
  for (std::size_t row = 0; row < names.size(); ++row) {
    EXPECT_EQ(names[row] + '\0', key.Value(std::to_string(row), "Channel Name")) << "row " << row;
  }
}

}  // namespace
