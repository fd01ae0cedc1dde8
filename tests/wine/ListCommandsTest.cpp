// The commands on the list as a user meets them, from the keyboard and from the list's menu:
// properties, the menu itself, moves under Alt, moving to a number, sorting, copying the list,
// and the marks of the rows that changed since the last Read or Save.
#include "tests/wine/MainWindowFixture.h"
#include "tests/wine/MenuLook.h"

#include <commctrl.h>
#include <ole2.h>
#include <oleacc.h>

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

using winetest::Down;
using winetest::PumpMessages;
using winetest::PumpMessagesFor;
using winetest::Type;
using winetest::TypeKeys;
using winetest::Up;

using winetest::MenuLook;

// The clipboard's data in a format, as bytes; empty when it holds none.
std::string ClipboardBytes(UINT format) {
  std::string bytes;
  if (!OpenClipboard(nullptr)) {
    ADD_FAILURE() << "cannot open the clipboard";
    return bytes;
  }
  HANDLE data = GetClipboardData(format);
  if (data != nullptr) {
    const auto* locked = static_cast<const char*>(GlobalLock(data));
    bytes.assign(locked, GlobalSize(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return bytes;
}

POINT CentreOf(const RECT& bounds) {
  return {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
}

POINT CentreOnScreen(const gui::Control& control) {
  RECT bounds;
  GetWindowRect(control.Handle(), &bounds);
  return CentreOf(bounds);
}

// How many pixels inside a cell of the list, as it shows on the screen, are not its
// background: bold text has more of them than the same text in the regular font.
int InkOfCell(const gui::ListView& list, int row, int column) {
  RECT cell = {LVIR_BOUNDS, column, 0, 0};
  SendMessageA(list.Handle(), LVM_GETSUBITEMRECT, static_cast<WPARAM>(row),
               reinterpret_cast<LPARAM>(&cell));
  HDC dc = GetDC(list.Handle());
  const COLORREF background = GetPixel(dc, cell.right - 3, cell.top + 2);
  int ink = 0;
  for (int y = cell.top + 1; y < cell.bottom - 1; ++y) {
    for (int x = cell.left + 1; x < cell.right - 1; ++x) {
      ink += GetPixel(dc, x, y) != background ? 1 : 0;
    }
  }
  ReleaseDC(list.Handle(), dc);
  return ink;
}

std::vector<UINT> FirstClipboardFormats(size_t count) {
  std::vector<UINT> formats;
  if (OpenClipboard(nullptr)) {
    for (UINT format = EnumClipboardFormats(0); format != 0 && formats.size() < count;
         format = EnumClipboardFormats(format)) {
      formats.push_back(format);
    }
    CloseClipboard();
  }
  return formats;
}

// The other program that puts texts on the clipboard, beside the tests, quoted for a command
// line.
std::string PutOnClipboardProgram() {
  char here[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, here, MAX_PATH);
  std::string path = here;
  path.resize(path.rfind('\\') + 1);
  return '"' + path + "put_on_clipboard.exe\"";
}

// Has another program put the bytes on the clipboard, as "text" in the system code page, as
// "unicode" text (UTF-16), or "empty" for a clipboard with nothing on it, as the user's editor
// or spreadsheet does when the user copies.
void PutOnClipboardFromAnotherProgram(const std::string& kind, const std::string& bytes = {}) {
  char temporary[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temporary);
  const std::string file = std::string(temporary) + "corvane-clipboard.txt";
  HANDLE handle = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(handle);
  EXPECT_EQ(0u, winetest::Run(PutOnClipboardProgram() + ' ' + kind + " \"" + file + '"'));
  DeleteFileA(file.c_str());
}

// Another program holds the clipboard open for the time given from the moment this is made, as
// a clipboard manager does for a moment after each copy; it is waited for at the end.
class ClipboardHeldByAnotherProgram {
 public:
  explicit ClipboardHeldByAnotherProgram(DWORD milliseconds) {
    const std::string event = "CorvaneTestClipboardHeld" + std::to_string(GetCurrentProcessId());
    HANDLE holding = CreateEventA(nullptr, TRUE, FALSE, event.c_str());
    std::string command =
        PutOnClipboardProgram() + " hold " + std::to_string(milliseconds) + ' ' + event;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                       &startup, &process)) {
      CloseHandle(process.hThread);
      process_ = process.hProcess;
      EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(holding, 10000)) << "it holds the clipboard";
    } else {
      ADD_FAILURE() << "cannot start " << command;
    }
    CloseHandle(holding);
  }
  ~ClipboardHeldByAnotherProgram() {
    if (process_ != nullptr) {
      WaitForSingleObject(process_, 30000);
      CloseHandle(process_);
    }
  }
  ClipboardHeldByAnotherProgram(const ClipboardHeldByAnotherProgram&) = delete;
  ClipboardHeldByAnotherProgram& operator=(const ClipboardHeldByAnotherProgram&) = delete;

  // Whether this program cannot have the clipboard now.
  static bool Held() {
    if (!OpenClipboard(nullptr)) {
      return true;
    }
    CloseClipboard();
    return false;
  }

 private:
  HANDLE process_ = nullptr;
};

// The text as the bytes of its Unicode form, from the system code page.
std::string Utf16Of(const std::string& text) {
  std::wstring wide(text.size(), L'\0');
  wide.resize(static_cast<size_t>(MultiByteToWideChar(CP_ACP, 0, text.data(),
                                                      static_cast<int>(text.size()), wide.data(),
                                                      static_cast<int>(wide.size()))));
  return std::string(reinterpret_cast<const char*>(wide.data()), wide.size() * sizeof(wchar_t));
}

class ListCommandsTest : public winetest::MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    SetForegroundWindow(main.Handle());
    PumpMessages();
  }

  RECT RowOnScreen(int row) const { return main.CHlist.RowOnScreen(row); }

  // Channels with these names and the stations' data strings, seeded and read.
  winetest::StationList SeedAndRead(const std::vector<std::string>& names) {
    winetest::StationList list = winetest::Stations(static_cast<int>(names.size()));
    list.names = names;
    key.SeedChannels(list);
    Read();
    return list;
  }

  // Types a number into the move-to dialog and confirms it with Enter.
  void MoveTo(const std::string& number) {
    ASSERT_TRUE(moveTo.IsVisible());
    moveTo.LineE.SetText(number);
    Type({Down(VK_RETURN), Up(VK_RETURN)});
  }
};

TEST_F(ListCommandsTest, EnterAltEnterAndF2OpenThePropertiesOfTheSelectedRow) {
  Seed(5);
  Read();
  const std::vector<std::vector<winetest::Stroke>> ways = {
      {Down(VK_RETURN), Up(VK_RETURN)},
      {Down(VK_MENU), Down(VK_RETURN), Up(VK_RETURN), Up(VK_MENU)},
      {Down(VK_F2), Up(VK_F2)},
  };
  for (size_t way = 0; way < ways.size(); ++way) {
    SCOPED_TRACE("way " + std::to_string(way));
    SelectRow(3);
    FocusList();
    Type(ways[way]);
    ASSERT_TRUE(edit.IsVisible());
    EXPECT_EQ("Station 3", edit.NameE.Text());
    EXPECT_EQ("3", edit.posL.Text());
    winetest::Click(edit.cancelEB.Handle());
    PumpMessages();
  }
  main.CHlist.SelectRow(-1);
  FocusList();
  Type({Down(VK_RETURN), Up(VK_RETURN)});
  EXPECT_FALSE(edit.IsVisible()) << "no row selected";
}

TEST_F(ListCommandsTest, ShiftF10AndTheMenuKeyOpenTheMenuAtTheSelectedRowWithTheKeysShown) {
  Seed(60);
  Read();
  main.CHlist.SelectAndFocus(40);
  PumpMessages();
  FocusList();
  for (const std::vector<WORD>& keys : {std::vector<WORD>{VK_SHIFT, VK_F10},
                                        std::vector<WORD>{VK_APPS}}) {
    SCOPED_TRACE(keys.size() == 2 ? "Shift+F10" : "menu key");
    main.CHlist.ScrollIntoView(0);
    const MenuLook look;
    TypeKeys(keys);
    ASSERT_FALSE(MenuLook::Items().empty()) << "a menu opened";
    const RECT row = RowOnScreen(40);
    RECT list;
    GetClientRect(main.CHlist.Handle(), &list);
    MapWindowPoints(main.CHlist.Handle(), nullptr, reinterpret_cast<POINT*>(&list), 2);
    EXPECT_GE(row.top, list.top) << "the row came into view";
    EXPECT_LE(row.bottom, list.bottom) << "the row came into view";
    // The system lifts a menu that would reach below the screen just as far as it must.
    const RECT menu = MenuLook::Bounds();
    const LONG highestTop = std::min<LONG>(row.top, GetSystemMetrics(SM_CYSCREEN) -
                                                        (menu.bottom - menu.top));
    EXPECT_GE(menu.top, highestTop) << "at the row, which came into view";
    EXPECT_LE(menu.top, row.bottom + 2);
    EXPECT_LT(MenuLook::Bounds().left, row.left + 40);
  }
  const std::vector<std::string> texts = {
      "Move to &top\tAlt+Home", "Move to &bottom\tAlt+End", "&Move to...\tCtrl+G",
      "&Sort by name from here down", "&Properties...\tEnter", "&Listed\tSpace",
      "Pre&view\tF8", "Flags from &here down...", "&Undo\tCtrl+Z", "&Redo\tCtrl+Y",
      "&Copy list\tCtrl+C", "Paste &order\tCtrl+V", "Read &in this order\tCtrl+R",
      "&Find...\tCtrl+F"};
  std::vector<std::string> shown;
  for (const MenuLook::Item& item : MenuLook::Items()) {
    shown.push_back(item.text);
  }
  EXPECT_EQ(texts, shown);

  main.CHlist.SelectRow(-1);
  const MenuLook look;
  TypeKeys({VK_SHIFT, VK_F10});
  for (std::size_t item = 0; item < 8; ++item) {
    EXPECT_FALSE(MenuLook::Enabled(texts[item])) << texts[item] << " needs a row";
  }
  EXPECT_TRUE(MenuLook::Enabled(texts[10])) << "the list can be copied without a row";
}

// Ctrl+F and the menu's Find... ask for a part of a name; F3 and Shift+F3 go on with it, round
// the ends of the list, from wherever the selection is.
TEST_F(ListCommandsTest, FindSelectsTheNextNameHoldingTheTextAndF3AndShiftF3GoOn) {
  Seed(12);
  Read();
  main.CHlist.SelectAndFocus(3);
  FocusList();
  TypeKeys({VK_F3});
  ASSERT_TRUE(find.IsVisible()) << "with no text yet, F3 asks for one";
  TypeKeys({VK_ESCAPE});
  ASSERT_FALSE(find.IsVisible());
  EXPECT_EQ(3, main.CHlist.SelectedRow());

  TypeKeys({VK_CONTROL, 'F'});
  ASSERT_TRUE(find.IsVisible());
  EXPECT_FALSE(main.IsEnabled());
  winetest::TypeText("ION 1");
  TypeKeys({VK_RETURN});
  EXPECT_FALSE(find.IsVisible());
  EXPECT_EQ(10, main.CHlist.SelectedRow()) << "the next row after the selected one, any case";
  EXPECT_EQ(10, FocusedRow());
  struct Step {
    std::vector<WORD> keys;
    int selected;
  };
  for (const Step& step : {Step{{VK_F3}, 11}, Step{{VK_F3}, 1}, Step{{VK_SHIFT, VK_F3}, 11},
                           Step{{VK_SHIFT, VK_F3}, 10}}) {
    TypeKeys(step.keys);
    EXPECT_EQ(step.selected, main.CHlist.SelectedRow());
  }

  winetest::RightClickThenType(CentreOf(RowOnScreen(10)), {'F'});
  ASSERT_TRUE(find.IsVisible()) << "the menu's Find...";
  EXPECT_EQ("ION 1", find.LineE.Text()) << "the last text, ready to be typed over";
  winetest::TypeText("Nowhere");
  TypeKeys({VK_RETURN});
  EXPECT_TRUE(find.IsVisible()) << "told in the dialog";
  TypeKeys({VK_ESCAPE});
  boxes.Press("OK");
  TypeKeys({VK_F3});
  EXPECT_EQ(std::vector<std::string>{"No channel name contains \"Nowhere\"."}, boxes.SeenTexts());
  EXPECT_EQ(10, main.CHlist.SelectedRow()) << "nothing found, nothing moves";
}

TEST_F(ListCommandsTest, AltArrowsHomeAndEndMoveTheSelectedChannelWhereverTheFocusIs) {
  Seed(6);
  Read();
  struct Case {
    const char* where;
    const gui::Control& focus;
  };
  const Case cases[] = {{"path box", main.Reg}, {"arrow button", main.downB}, {"list", main.CHlist}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    Read();
    SelectRow(2);
    const_cast<gui::Control&>(c.focus).Focus();
    PumpMessages();
    Type({Down(VK_MENU), Down(VK_DOWN), Up(VK_DOWN), Up(VK_MENU)});
    EXPECT_EQ(3, main.CHlist.SelectedRow());
    Type({Down(VK_MENU), Down(VK_END), Up(VK_END), Up(VK_MENU)});
    EXPECT_EQ(5, main.CHlist.SelectedRow());
    EXPECT_EQ("Station 2", Names()[5]);
    Type({Down(VK_MENU), Down(VK_HOME), Up(VK_HOME), Up(VK_MENU)});
    EXPECT_EQ(0, main.CHlist.SelectedRow());
    Type({Down(VK_MENU), Down(VK_UP), Up(VK_UP), Up(VK_MENU)});
    EXPECT_EQ((std::vector<std::string>{"Station 2", "Station 0", "Station 1", "Station 3",
                                        "Station 4", "Station 5"}),
              Names());
    TypeKeys({VK_CONTROL, 'Z'});
    if (&c.focus != &main.Reg) {
      EXPECT_EQ(5, main.CHlist.SelectedRow()) << "undone: the jump to the top";
    }
  }
}

TEST_F(ListCommandsTest, EnterInThePathBoxReadsAndEscapeClosesAbout) {
  Seed(4);
  main.Reg.Focus();
  PumpMessages();
  Type({Down(VK_RETURN), Up(VK_RETURN)});
  EXPECT_EQ(4, main.CHlist.RowCount());

  winetest::Click(main.AboutB.Handle());
  PumpMessages();
  ASSERT_TRUE(about.IsVisible());
  Type({Down(VK_ESCAPE), Up(VK_ESCAPE)});
  EXPECT_FALSE(about.IsVisible());
  EXPECT_TRUE(main.IsEnabled());
}

TEST_F(ListCommandsTest, TabbingIntoTheListWithNoRowSelectedPutsTheFocusMarkOnTheFirstRow) {
  Seed(4);
  Read();
  ASSERT_EQ(-1, FocusedRow());
  main.ReadB.Focus();
  PumpMessages();
  Type({Down(VK_TAB), Up(VK_TAB)});
  ASSERT_EQ(main.CHlist.Handle(), GetFocus());
  EXPECT_EQ(0, FocusedRow());
  EXPECT_EQ(-1, main.CHlist.SelectedRow()) << "nothing is selected by it";
  Type({Down(VK_DOWN), Up(VK_DOWN)});
  EXPECT_EQ(1, main.CHlist.SelectedRow());
}

TEST_F(ListCommandsTest, MoveToTakesTheChannelToTheNumberTypedAndRefusesAnythingElse) {
  Seed(30);
  Read();
  SelectRow(20);
  FocusList();
  TypeKeys({VK_CONTROL, 'G'});
  ASSERT_TRUE(moveTo.IsVisible());
  EXPECT_FALSE(main.IsEnabled());
  EXPECT_EQ("20", moveTo.LineE.Text());
  const auto selection = SendMessageA(moveTo.LineE.Handle(), EM_GETSEL, 0, 0);
  EXPECT_EQ(MAKELONG(0, 2), selection) << "the number is selected, so typing replaces it";
  EXPECT_EQ(moveTo.LineE.Handle(), GetFocus());

  for (const char* refused : {"30", "-1", "abc", ""}) {
    SCOPED_TRACE(refused);
    MoveTo(refused);
    EXPECT_TRUE(moveTo.IsVisible()) << "told in the dialog";
    EXPECT_EQ("Type a number from 0 to 29.", moveTo.errorL.Text());
    EXPECT_EQ("Station 20", Names()[20]) << "nothing moved";
  }
  MoveTo("29");
  ASSERT_FALSE(moveTo.IsVisible()) << "the last channel";
  EXPECT_EQ("Station 20", Names()[29]);
  EXPECT_EQ(29, main.CHlist.SelectedRow());
  TypeKeys({VK_CONTROL, 'Z'});
  TypeKeys({VK_CONTROL, 'G'});
  MoveTo("20");
  EXPECT_FALSE(moveTo.IsVisible()) << "to itself";
  EXPECT_FALSE(main.Editor().CanUndo()) << "which is no step";
  // The channel moves once the dialog has closed, in a window the user can work in again.
  bool movedUnderTheDialog = false;
  const auto showSelection = main.CHlist.onSelectItem;
  main.CHlist.onSelectItem = [&](int row, bool selected) {
    movedUnderTheDialog = movedUnderTheDialog || moveTo.IsVisible() || !main.IsEnabled();
    showSelection(row, selected);
  };
  TypeKeys({VK_CONTROL, 'G'});
  MoveTo("3");
  main.CHlist.onSelectItem = showSelection;
  EXPECT_FALSE(movedUnderTheDialog);
  EXPECT_FALSE(moveTo.IsVisible());
  EXPECT_TRUE(main.IsEnabled());
  EXPECT_EQ(3, main.CHlist.SelectedRow());
  EXPECT_EQ("Station 20", Names()[3]);
  EXPECT_EQ("Station 3", Names()[4]) << "those between shift one place";
  EXPECT_EQ("Station 19", Names()[20]);
  EXPECT_EQ("Station 21", Names()[21]);

  TypeKeys({VK_CONTROL, 'G'});
  EXPECT_EQ("", moveTo.errorL.Text()) << "the last refusal is gone";
  Type({Down(VK_ESCAPE), Up(VK_ESCAPE)});
  EXPECT_FALSE(moveTo.IsVisible());
  EXPECT_EQ("Station 20", Names()[3]) << "Escape moves nothing";

  TypeKeys({VK_CONTROL, 'Z'});
  EXPECT_EQ("Station 20", Names()[20]) << "one step";
  EXPECT_EQ(20, main.CHlist.SelectedRow());
  EXPECT_FALSE(main.Editor().CanUndo());
}

// Channel 3 has no key: its number has no row, and the rows keep their channels' numbers.
TEST_F(ListCommandsTest, MoveToRefusesANumberWithoutARowAndSavesByteForByte) {
  const winetest::StationList list = winetest::Stations(7);
  key.SetDword("", "Channel Range", 6);
  for (int channel = 0; channel < 7; ++channel) {
    const std::string number = std::to_string(channel);
    if (channel != 3) {
      key.SetString(number, "Channel Name", list.names[static_cast<size_t>(channel)]);
      key.SetString(number, number, list.data[static_cast<size_t>(channel)]);
    }
  }
  boxes.Press("OK");
  Read();
  ASSERT_EQ(6, main.CHlist.RowCount());
  SelectRow(1);
  winetest::RightClickThenType(CentreOf(RowOnScreen(1)), {'M'});
  ASSERT_TRUE(moveTo.IsVisible()) << "Move to... from the menu";
  MoveTo("3");
  EXPECT_EQ("The list has no channel 3.", moveTo.errorL.Text());
  MoveTo("7");
  EXPECT_EQ("Type a number from 0 to 6.", moveTo.errorL.Text());
  MoveTo("5");
  ASSERT_FALSE(moveTo.IsVisible());
  EXPECT_EQ(4, main.CHlist.SelectedRow()) << "the row of channel 5";
  winetest::Click(main.SaveB.Handle());
  PumpMessages();
  const int from[] = {0, 2, 4, -1, 5, 1, 6};
  for (int channel = 0; channel < 7; ++channel) {
    SCOPED_TRACE(channel);
    const std::string number = std::to_string(channel);
    if (from[channel] < 0) {
      EXPECT_FALSE(key.HasKey(number)) << "no row, no key written";
      continue;
    }
    const auto source = static_cast<size_t>(from[channel]);
    EXPECT_EQ(list.names[source] + '\0', key.Value(number, "Channel Name"));
    EXPECT_EQ(list.data[source] + '\0', key.Value(number, number));
  }
}

// In the user's locale, here English: letters with accents sort beside the letters they are
// made from, not after "z" as their bytes in the code page would have it.
TEST_F(ListCommandsTest, SortByNameFromHereDownSortsInTheLocaleAndSavesByteForByte) {
  const std::vector<std::string> names = {"Keep first", "zdf", "\xE9" "cole", "ARD",
                                          "Arte",       "ard", "\xC4rzte TV",  "Bravo"};
  const winetest::StationList list = SeedAndRead(names);
  SelectRow(1);
  winetest::RightClickThenType(CentreOf(RowOnScreen(1)), {'S'});
  const std::vector<std::string> sorted = {"Keep first", "ARD",   "ard",  "Arte",
                                           "\xC4rzte TV", "Bravo", "\xE9" "cole", "zdf"};
  EXPECT_EQ(sorted, Names());
  EXPECT_EQ(1, main.CHlist.SelectedRow());
  winetest::Click(main.SaveB.Handle());
  PumpMessages();
  for (int channel = 0; channel < 8; ++channel) {
    SCOPED_TRACE(channel);
    const std::string number = std::to_string(channel);
    size_t from = 0;
    while (list.names[from] != sorted[static_cast<size_t>(channel)]) {
      ++from;
    }
    EXPECT_EQ(list.names[from] + '\0', key.Value(number, "Channel Name"));
    EXPECT_EQ(list.data[from] + '\0', key.Value(number, number)) << "data travel with names";
  }
  TypeKeys({VK_CONTROL, 'Z'});
  EXPECT_EQ(names, Names()) << "one step";
}

// A list copied out, its lines moved about in another program and pasted back: the channels
// take the rows in the order of the lines, with their data strings, in one undo step; the
// lines that named none are told.
TEST_F(ListCommandsTest, PasteOrderPutsTheChannelsInTheOrderOfThePastedLines) {
  const std::vector<std::string> names = {"Das Erste", "ZDF",  "T\xE9l\xE9 5",
                                          "Das Erste", "Arte", "3sat"};
  const winetest::StationList list = SeedAndRead(names);
  SelectRow(2);
  FocusList();
  PutOnClipboardFromAnotherProgram(
      "unicode",
      Utf16Of("1\tZDF\r\n2;t\xC9L\xC9 5;more\r\nNo such\r\nDas Erste\r\n\r\nDas Erste\r\n"));
  boxes.Press("OK");
  TypeKeys({VK_CONTROL, 'V'});
  const std::vector<int> from = {1, 2, 0, 3, 4, 5};
  std::vector<std::string> pasted;
  for (const int row : from) {
    pasted.push_back(names[static_cast<size_t>(row)]);
  }
  EXPECT_EQ(pasted, Names());
  EXPECT_EQ(std::vector<std::string>{"1 line names no channel of the list: \"No such\"."},
            boxes.SeenTexts());
  EXPECT_EQ(1, main.CHlist.SelectedRow()) << "the selected channel, where it went";
  EXPECT_TRUE(main.SaveB.IsEnabled());

  winetest::Click(main.SaveB.Handle());
  PumpMessages();
  for (size_t channel = 0; channel < 6; ++channel) {
    SCOPED_TRACE(channel);
    const std::string number = std::to_string(channel);
    const auto source = static_cast<size_t>(from[channel]);
    EXPECT_EQ(list.names[source] + '\0', key.Value(number, "Channel Name"));
    EXPECT_EQ(list.data[source] + '\0', key.Value(number, number)) << "data travel with names";
  }
  TypeKeys({VK_CONTROL, 'Z'});
  EXPECT_EQ(names, Names()) << "one step";

  PutOnClipboardFromAnotherProgram("text", "Arte\n3SAT  \n");
  winetest::RightClickThenType(CentreOf(RowOnScreen(0)), {'O'});
  EXPECT_EQ((std::vector<std::string>{"Arte", "3sat", "Das Erste", "ZDF", "T\xE9l\xE9 5",
                                      "Das Erste"}),
            Names())
      << "the menu's Paste order, from text in the code page";
}

TEST_F(ListCommandsTest, PasteOrderOfNoTextOrOfNoNameOfTheListChangesNothingAndSaysSo) {
  Seed(4);
  Read();
  FocusList();
  struct Case {
    const char* kind;
    std::string bytes;
    const char* told;
  };
  const std::vector<Case> cases = {
      {"empty", "", "The clipboard holds no text."},
      {"text", "", "The clipboard holds no text."},
      {"text", "Nothing\r\nof the list\r\n",
       "No line of the text on the clipboard names a channel of the list."},
  };
  std::vector<std::string> told;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.told);
    PutOnClipboardFromAnotherProgram(c.kind, c.bytes);
    boxes.Press("OK");
    TypeKeys({VK_CONTROL, 'V'});
    told.push_back(c.told);
    EXPECT_EQ(told, boxes.SeenTexts());
    EXPECT_EQ(winetest::Stations(4).names, Names());
    EXPECT_FALSE(main.Editor().CanUndo());
  }
}

// Text as a spreadsheet copies its cells, with a header row and notes beside the names, and
// text that begins with a byte order mark, as editors save Unicode and UTF-8 text: each pastes
// as the user sees it, and a "?" of a name stays. Each kind of text has its own mark alone,
// and a mark alone is no text.
TEST_F(ListCommandsTest, PasteOrderReadsASpreadsheetsCellsAndTextWithAByteOrderMark) {
  const std::vector<std::string> names = {"ARD",   "Phoenix", "Local \"Quoted\" 11",
                                          "3sat",  "?Arte",   "Arte",
                                          "\"Eins\" Sat 1", "\xEF\xBB\xBF" "Mark"};
  SeedAndRead(names);
  FocusList();
  struct Case {
    const char* what;
    const char* kind;
    std::string bytes;
    std::vector<std::string> order;
    const char* told;
  };
  const Case cases[] = {
      {"a spreadsheet's cells", "unicode",
       Utf16Of("No.\tName\tNote\r\n3\t3sat\tmine\r\n\tPhoenix\tnew\r\n"
               "7\t\"Local \"\"Quoted\"\" 11\"\t\r\n"),
       {"3sat", "Phoenix", "Local \"Quoted\" 11", "ARD", "?Arte", "Arte", names[6], names[7]},
       "1 line names no channel of the list: \"No.\"."},
      {"a cell that holds quotes, as Gnumeric copies it", "unicode",
       Utf16Of("1\t\"Eins\" Sat 1\n2\tArte\n"),
       {names[6], "Arte", "ARD", "Phoenix", "Local \"Quoted\" 11", "3sat", "?Arte", names[7]},
       nullptr},
      {"Unicode text with its mark", "unicode", "\xFF\xFE" + Utf16Of("?Arte\r\nArte\r\n"),
       {"?Arte", "Arte", "ARD", "Phoenix", "Local \"Quoted\" 11", "3sat", names[6], names[7]},
       nullptr},
      {"UTF-8 text with its mark", "text", "\xEF\xBB\xBF" "Arte\r\n3sat\r\n",
       {"Arte", "3sat", "ARD", "Phoenix", "Local \"Quoted\" 11", "?Arte", names[6], names[7]},
       nullptr},
      {"Unicode text that begins with the characters of a UTF-8 mark", "unicode",
       Utf16Of("\xEF\xBB\xBF" "Mark\r\n"),
       {names[7], "ARD", "Phoenix", "Local \"Quoted\" 11", "3sat", "?Arte", "Arte", names[6]},
       nullptr},
      {"a Unicode mark alone", "unicode", "\xFF\xFE", names, "The clipboard holds no text."},
      {"a UTF-8 mark alone", "text", "\xEF\xBB\xBF", names, "The clipboard holds no text."},
  };
  std::vector<std::string> told;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PutOnClipboardFromAnotherProgram(c.kind, c.bytes);
    if (c.told != nullptr) {
      boxes.Press("OK");
      told.push_back(c.told);
    }
    TypeKeys({VK_CONTROL, 'V'});
    EXPECT_EQ(c.order, Names());
    EXPECT_EQ(told, boxes.SeenTexts());
    TypeKeys({VK_CONTROL, 'Z'});
    ASSERT_EQ(names, Names());
  }
}

// A clipboard manager holds the clipboard open for a moment after each copy: a paste or a copy
// at that moment waits for it, and only a clipboard held for longer is told.
TEST_F(ListCommandsTest, PasteAndCopyWaitForAClipboardThatAnotherProgramHoldsForAMoment) {
  SeedAndRead({"ARD", "ZDF", "Arte"});
  FocusList();
  PutOnClipboardFromAnotherProgram("text", "Arte\r\nZDF\r\n");
  {
    const ClipboardHeldByAnotherProgram held(150);
    ASSERT_TRUE(ClipboardHeldByAnotherProgram::Held());
    TypeKeys({VK_CONTROL, 'V'});
  }
  EXPECT_EQ((std::vector<std::string>{"Arte", "ZDF", "ARD"}), Names());
  EXPECT_TRUE(boxes.SeenTexts().empty());

  PutOnClipboardFromAnotherProgram("text", "ARD\r\n");
  {
    const ClipboardHeldByAnotherProgram held(1500);
    boxes.Press("OK");
    TypeKeys({VK_CONTROL, 'V'});
    EXPECT_EQ(std::vector<std::string>{"Cannot open the clipboard."}, boxes.SeenTexts());
    EXPECT_TRUE(ClipboardHeldByAnotherProgram::Held()) << "told while it still held it";
  }
  EXPECT_EQ((std::vector<std::string>{"Arte", "ZDF", "ARD"}), Names());

  {
    const ClipboardHeldByAnotherProgram held(150);
    ASSERT_TRUE(ClipboardHeldByAnotherProgram::Held());
    TypeKeys({VK_CONTROL, 'C'});
  }
  EXPECT_EQ(std::string("0\tArte\r\n1\tZDF\r\n2\tARD\r\n") + '\0', ClipboardBytes(CF_TEXT));
  EXPECT_EQ(std::vector<std::string>{"Cannot open the clipboard."}, boxes.SeenTexts())
      << "nothing more told";
}

// Numbers in names sort by their value, the text around them in the locale, as file names do.
TEST_F(ListCommandsTest, SortByNameSortsTheNumbersInNamesByTheirValue) {
  SeedAndRead({"Keep first", "Sat 10", "10 News", "sat 2", "2 News", "Sat 1", "Sat", "Sat 9 HD"});
  SelectRow(1);
  winetest::RightClickThenType(CentreOf(RowOnScreen(1)), {'S'});
  const std::vector<std::string> sorted = {"Keep first", "2 News",   "10 News", "Sat",
                                           "Sat 1",      "sat 2",    "Sat 9 HD", "Sat 10"};
  EXPECT_EQ(sorted, Names());
}

TEST_F(ListCommandsTest, CopyListPutsNumberTabNameLinesOnTheClipboardAsTextAndUnicode) {
  winetest::StationList list = winetest::Stations(3);
  list.names[1] = "Caf\xE9 TV";
  list.names[2] = "";
  key.SeedChannels(list);
  Read();
  const std::string text = "0\tStation 0\r\n1\tCaf\xE9 TV\r\n2\t\r\n";
  const std::wstring unicode = L"0\tStation 0\r\n1\tCaf\u00E9 TV\r\n2\t\r\n";
  for (const bool byMenu : {false, true}) {
    SCOPED_TRACE(byMenu ? "menu" : "Ctrl+C");
    OpenClipboard(nullptr);
    EmptyClipboard();
    CloseClipboard();
    SelectRow(0);
    if (byMenu) {
      winetest::RightClickThenType(CentreOf(RowOnScreen(0)), {'C'});
    } else {
      FocusList();
      TypeKeys({VK_CONTROL, 'C'});
    }
    EXPECT_EQ(text + '\0', ClipboardBytes(CF_TEXT));
    // The Unicode text is the program's own, made from the system's code page: the system
    // would make one from the code page of the keyboard's language. The clipboard lists the
    // formats put on it first, in the order they were put.
    EXPECT_EQ((std::vector<UINT>{CF_TEXT, CF_UNICODETEXT}), FirstClipboardFormats(2));
    const std::string wide = ClipboardBytes(CF_UNICODETEXT);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(unicode.c_str()),
                          (unicode.size() + 1) * sizeof(wchar_t)),
              wide.substr(0, (unicode.size() + 1) * sizeof(wchar_t)));
  }
  EXPECT_FALSE(main.SaveB.IsEnabled()) << "nothing changed";
}

// The rows a Save would write differently are bold until a Save or an undo back; a screen
// reader hears it in the row's description, and whether the channel is not listed.
TEST_F(ListCommandsTest, ChangedRowsAreBoldAndDescribedUntilSavedOrUndone) {
  ASSERT_GE(CoInitialize(nullptr), 0);
  Seed(6);
  Read();
  const auto described = [this](int row) {
    IAccessible* object = nullptr;
    std::string text;
    if (AccessibleObjectFromWindow(main.CHlist.Handle(), static_cast<DWORD>(OBJID_CLIENT),
                                   IID_IAccessible, reinterpret_cast<void**>(&object)) < 0) {
      ADD_FAILURE() << "no accessible object";
      return text;
    }
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = row + 1;
    BSTR description = nullptr;
    if (object->get_accDescription(child, &description) >= 0 && description != nullptr) {
      for (const OLECHAR* c = description; *c != 0; ++c) {
        text += static_cast<char>(*c);
      }
      SysFreeString(description);
    }
    object->Release();
    return text;
  };
  const int before = InkOfCell(main.CHlist, 2, 1);
  SelectRow(1);
  winetest::ClickAt(CentreOnScreen(main.downB));
  winetest::ClickAt(CentreOnScreen(main.downB));
  UpdateWindow(main.CHlist.Handle());
  EXPECT_GT(InkOfCell(main.CHlist, 2, 1), before + before / 10)
      << "row 2 shows another station, in bold";
  // Stations 0, 2 and 4 have the flags digits 0, 2 and 4: they are not listed.
  const std::vector<std::string> descriptions = {
      "Not listed", "Changed, not saved, Not listed", "Changed, not saved", "Changed, not saved",
      "Not listed", ""};
  for (int row = 0; row < 6; ++row) {
    SCOPED_TRACE(row);
    const bool changed = row >= 1 && row <= 3;
    EXPECT_EQ(changed, main.Editor().IsRowChanged(row));
    EXPECT_EQ(descriptions[static_cast<std::size_t>(row)], described(row));
  }
  SelectRow(5);
  FocusList();
  TypeKeys({VK_SPACE});
  EXPECT_EQ("Changed, not saved, Not listed", described(5)) << "unlisted by Space";
  winetest::Click(main.SaveB.Handle());
  PumpMessages();
  UpdateWindow(main.CHlist.Handle());
  EXPECT_EQ("", described(3));
  const int saved = InkOfCell(main.CHlist, 2, 1);
  EXPECT_LT(saved, before + before / 10) << "a Save clears the marks";
  TypeKeys({VK_CONTROL, 'Z'});
  EXPECT_EQ("Changed, not saved", described(5)) << "listed again, as it was read";
  TypeKeys({VK_CONTROL, 'Z'});
  EXPECT_EQ("Changed, not saved", described(3)) << "what was read is no longer saved";
  TypeKeys({VK_CONTROL, 'Y'});
  EXPECT_EQ("", described(3));
  CoUninitialize();
}

// The list gets shorter with the window, and the selected row at its bottom would fall out
// of view.
TEST_F(ListCommandsTest, ShrinkingTheWindowKeepsTheSelectedRowInView) {
  Seed(60);
  Read();
  const auto inView = [this] {
    return static_cast<int>(SendMessageA(main.CHlist.Handle(), LVM_GETCOUNTPERPAGE, 0, 0));
  };
  const int bottom = inView() - 1;
  SelectRow(bottom);
  RECT window;
  GetWindowRect(main.Handle(), &window);
  SetWindowPos(main.Handle(), nullptr, 0, 0, window.right - window.left, 200,
               SWP_NOMOVE | SWP_NOZORDER);
  PumpMessages();
  ASSERT_LT(inView(), bottom) << "the list got shorter";
  RECT list;
  GetClientRect(main.CHlist.Handle(), &list);
  const RECT row = main.CHlist.RowOnScreen(bottom);
  POINT below = {0, row.bottom};
  ScreenToClient(main.CHlist.Handle(), &below);
  EXPECT_LE(below.y, list.bottom) << "the selected row is whole in view";
  EXPECT_GT(static_cast<int>(SendMessageA(main.CHlist.Handle(), LVM_GETTOPINDEX, 0, 0)), 0);
}

}  // namespace
