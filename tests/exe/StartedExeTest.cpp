// corvane.exe as a user starts it: its own WinMain, its own windows, driven from this other
// process through window messages and real input only, as a user and the system see them.

#include "tests/wine/WineTestSupport.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using winetest::SystemIcon;
using winetest::TestKey;

std::string exePath;

const DWORD Patience = 10000;

std::string CurrentTestName() {
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  return std::string(info->test_suite_name()) + "." + info->name();
}

// Asks again every few milliseconds until the answer is a window or the time is up.
HWND WaitFor(const std::function<HWND()>& find) {
  const DWORD start = GetTickCount();
  for (;;) {
    HWND found = find();
    if (found != nullptr || GetTickCount() - start > Patience) {
      return found;
    }
    Sleep(20);
  }
}

// A message sent to a window of the program, as SendMessageA does, except that a program
// that stops answering fails the test instead of holding it until its timeout.
LRESULT Sent(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD_PTR result = 0;
  if (SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL, Patience, &result) == 0) {
    throw std::runtime_error("corvane.exe did not answer message " + std::to_string(message) +
                             " within " + std::to_string(Patience / 1000) + " s");
  }
  return static_cast<LRESULT>(result);
}

struct WindowSearch {
  DWORD processId;
  std::vector<HWND> windows;
};

BOOL CALLBACK NoteShownWindowOfProcess(HWND window, LPARAM lParam) {
  auto& search = *reinterpret_cast<WindowSearch*>(lParam);
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  if (processId == search.processId && IsWindowVisible(window)) {
    search.windows.push_back(window);
  }
  return TRUE;
}

std::vector<HWND> ShownTopLevelWindowsOf(DWORD processId) {
  WindowSearch search{processId, {}};
  EnumWindows(&NoteShownWindowOfProcess, reinterpret_cast<LPARAM>(&search));
  return search.windows;
}

std::string ClassOf(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

// A window's text, asked of the window itself, as the system carries it between processes.
std::string TextOf(HWND window) {
  char text[1024] = {};
  Sent(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  return text;
}

std::vector<HWND> ChildrenOf(HWND parent) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    children.push_back(child);
  }
  return children;
}

HWND ChildOfClass(HWND parent, const char* className, const std::string& text = "") {
  for (HWND child : ChildrenOf(parent)) {
    if (lstrcmpiA(ClassOf(child).c_str(), className) == 0 &&
        (text.empty() || TextOf(child) == text)) {
      return child;
    }
  }
  return nullptr;
}

POINT CentreOnScreen(HWND window) {
  RECT bounds;
  GetWindowRect(window, &bounds);
  return {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
}

// Memory in the program's process, for the list's messages that point at a structure: the
// system carries no structure of the list's across processes.
class RemoteMemory {
 public:
  RemoteMemory(HANDLE process, std::size_t size)
      : process_(process),
        address_(VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE)) {
    if (address_ == nullptr) {
      throw std::runtime_error("No memory in the program's process");
    }
  }
  ~RemoteMemory() { VirtualFreeEx(process_, address_, 0, MEM_RELEASE); }
  RemoteMemory(const RemoteMemory&) = delete;
  RemoteMemory& operator=(const RemoteMemory&) = delete;

  char* At(std::size_t offset) const { return static_cast<char*>(address_) + offset; }

  void Write(std::size_t offset, const void* data, std::size_t size) const {
    if (!WriteProcessMemory(process_, At(offset), data, size, nullptr)) {
      throw std::runtime_error("Cannot write the program's memory");
    }
  }
  void Read(std::size_t offset, void* data, std::size_t size) const {
    if (!ReadProcessMemory(process_, At(offset), data, size, nullptr)) {
      throw std::runtime_error("Cannot read the program's memory");
    }
  }

 private:
  HANDLE process_;
  void* address_;
};

// The program started as a user starts it, with its windows as a user finds them.
class StartedExeTest : public testing::Test {
 protected:
  void TearDown() override {
    if (program.hProcess == nullptr) {
      return;
    }
    if (WaitForSingleObject(program.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(program.hProcess, 1);
      WaitForSingleObject(program.hProcess, Patience);
    }
    CloseHandle(program.hThread);
    CloseHandle(program.hProcess);
  }

  void Seed(int count) { key.SeedChannels(winetest::Stations(count)); }

  // Starts the exe and waits, as a user does, for its window to show and take input.
  void Start() {
    char fullPath[MAX_PATH];
    ASSERT_NE(0u, GetFullPathNameA(exePath.c_str(), MAX_PATH, fullPath, nullptr)) << exePath;
    std::string commandLine = std::string("\"") + fullPath + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    ASSERT_TRUE(CreateProcessA(fullPath, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &program))
        << fullPath << ": error " << GetLastError();
    mainWindow = WaitFor([this] { return MainWindow(); });
    ASSERT_NE(nullptr, mainWindow) << "no main window shows";
    ASSERT_EQ(0u, WaitForInputIdle(program.hProcess, Patience)) << "the program takes no input";
  }

  // The shown window of the program that no other window owns.
  HWND MainWindow() const {
    for (HWND window : ShownTopLevelWindowsOf(program.dwProcessId)) {
      if (GetWindow(window, GW_OWNER) == nullptr) {
        return window;
      }
    }
    return nullptr;
  }

  // A shown window that the main window owns and that is, or is not, a dialog box.
  HWND OwnedWindow(bool box) const {
    for (HWND window : ShownTopLevelWindowsOf(program.dwProcessId)) {
      if (GetWindow(window, GW_OWNER) == mainWindow && (ClassOf(window) == "#32770") == box) {
        return window;
      }
    }
    return nullptr;
  }

  HWND Control(const char* className, const std::string& text = "") const {
    HWND control = ChildOfClass(mainWindow, className, text);
    if (control == nullptr) {
      throw std::runtime_error(std::string("No ") + className + " \"" + text + "\"");
    }
    return control;
  }

  HWND List() const { return Control(WC_LISTVIEWA); }

  int RowCount() const {
    return static_cast<int>(Sent(List(), LVM_GETITEMCOUNT, 0, 0));
  }

  // The path box set as another program sets a text box, and Read pressed with the mouse.
  void ReadThroughTheButton() {
    HWND pathBox = Control("Edit");
    Sent(pathBox, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(key.Path().c_str()));
    ASSERT_EQ(key.Path(), TextOf(pathBox));
    winetest::ClickAt(CentreOnScreen(Control("Button", "&Read")));
  }

  void WaitForRows(int count) const {
    const DWORD start = GetTickCount();
    while (RowCount() != count && GetTickCount() - start < Patience) {
      Sleep(20);
    }
    ASSERT_EQ(count, RowCount());
  }

  std::string CellText(int row, int column) const {
    RemoteMemory memory(program.hProcess, 4096);
    const std::size_t textOffset = 1024;
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = memory.At(textOffset);
    item.cchTextMax = 1024;
    memory.Write(0, &item, sizeof item);
    Sent(List(), LVM_GETITEMTEXTA, static_cast<WPARAM>(row),
         reinterpret_cast<LPARAM>(memory.At(0)));
    char text[1024] = {};
    memory.Read(textOffset, text, sizeof text - 1);
    return text;
  }

  POINT RowCentreOnScreen(int row) const {
    RemoteMemory memory(program.hProcess, sizeof(RECT));
    RECT bounds = {LVIR_BOUNDS, 0, 0, 0};
    memory.Write(0, &bounds, sizeof bounds);
    Sent(List(), LVM_GETITEMRECT, static_cast<WPARAM>(row),
         reinterpret_cast<LPARAM>(memory.At(0)));
    memory.Read(0, &bounds, sizeof bounds);
    POINT centre = {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
    ClientToScreen(List(), &centre);
    return centre;
  }

  // Exit pressed with the mouse, with nothing to save: the program ends by itself.
  void ExitThroughTheButton() {
    winetest::ClickAt(CentreOnScreen(Control("Button", "E&xit")));
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(program.hProcess, Patience))
        << "the program is still running";
    DWORD exitCode = STILL_ACTIVE;
    GetExitCodeProcess(program.hProcess, &exitCode);
    EXPECT_EQ(0u, exitCode);
  }

  TestKey key{CurrentTestName()};
  PROCESS_INFORMATION program = {};
  HWND mainWindow = nullptr;
};

TEST_F(StartedExeTest, ShowsItsWindowReadsAndOpensAChannelsPropertiesOnADoubleClick) {
  Seed(3);
  ASSERT_NO_FATAL_FAILURE(Start());
  EXPECT_EQ("Corvane v2.0", TextOf(mainWindow));

  ASSERT_NO_FATAL_FAILURE(ReadThroughTheButton());
  ASSERT_NO_FATAL_FAILURE(WaitForRows(3));
  EXPECT_EQ("1", CellText(1, 0));
  EXPECT_EQ("Station 1", CellText(1, 1));

  winetest::DoubleClickAt(RowCentreOnScreen(1));
  HWND properties = WaitFor([this] { return OwnedWindow(false); });
  ASSERT_NE(nullptr, properties) << "no properties dialog opens";
  EXPECT_EQ("Edit Channel Properties", TextOf(properties));
  HWND name = ChildOfClass(properties, "Edit");
  ASSERT_NE(nullptr, name);
  EXPECT_EQ("Station 1", TextOf(name));
  EXPECT_FALSE(IsWindowEnabled(mainWindow));

  Sent(ChildOfClass(properties, "Button", "&Cancel"), BM_CLICK, 0, 0);
  EXPECT_FALSE(IsWindowVisible(properties));
  EXPECT_TRUE(IsWindowEnabled(mainWindow));
  ASSERT_NO_FATAL_FAILURE(ExitThroughTheButton());
}

TEST_F(StartedExeTest, ReportsAFailureInABoxWithTheTitleAndTheStopIcon) {
  Seed(3);
  key.SetValue("1", "Channel Name", REG_BINARY, "\x01\x02");
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(ReadThroughTheButton());

  HWND report = WaitFor([this] { return OwnedWindow(true); });
  ASSERT_NE(nullptr, report) << "no failure report shows";
  EXPECT_EQ("Corvane v2.0", TextOf(report));
  std::string text;
  HWND icon = nullptr;
  for (HWND child : ChildrenOf(report)) {
    if (lstrcmpiA(ClassOf(child).c_str(), "Static") != 0) {
      continue;
    }
    const auto style = static_cast<DWORD>(GetWindowLongA(child, GWL_STYLE));
    if ((style & SS_TYPEMASK) == SS_ICON) {
      icon = child;
    } else {
      text += TextOf(child);
    }
  }
  EXPECT_EQ("Invalid data type for 'Channel Name'", text);
  ASSERT_NE(nullptr, icon) << "the report shows no icon";
  // The box paints its icon soon after it shows; until then the screen shows no system icon.
  SystemIcon shown = SystemIcon::Other;
  const DWORD start = GetTickCount();
  while (shown == SystemIcon::Other && GetTickCount() - start < Patience) {
    Sleep(20);
    shown = winetest::SystemIconShownBy(icon);
  }
  EXPECT_EQ(SystemIcon::Error, shown);

  Sent(ChildOfClass(report, "Button", "OK"), BM_CLICK, 0, 0);
  ASSERT_NO_FATAL_FAILURE(WaitForRows(1));
  EXPECT_TRUE(IsWindowEnabled(mainWindow));
  ASSERT_NO_FATAL_FAILURE(ExitThroughTheButton());
}

// The program's own message loop wakes at the registry's notice of another program's change:
// a question, nothing typed or clicked in between.
TEST_F(StartedExeTest, AsksAtOnceWhetherToReadTheListAgainWhenAnotherProgramChangedIt) {
  Seed(3);
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(ReadThroughTheButton());
  ASSERT_NO_FATAL_FAILURE(WaitForRows(3));

  key.SetString("1", "Channel Name", "Renamed elsewhere");
  HWND question = WaitFor([this] { return OwnedWindow(true); });
  ASSERT_NE(nullptr, question) << "nothing is asked";
  EXPECT_EQ("Confirm", TextOf(question));
  HWND text = ChildOfClass(question, "Static",
                           "The channel list in the registry has changed since it was read. "
                           "Read it again?");
  EXPECT_NE(nullptr, text) << "another box";
  Sent(ChildOfClass(question, "Button", "&Yes"), BM_CLICK, 0, 0);
  const DWORD start = GetTickCount();
  while (CellText(1, 1) != "Renamed elsewhere" && GetTickCount() - start < Patience) {
    Sleep(20);
  }
  EXPECT_EQ("Renamed elsewhere", CellText(1, 1)) << "Yes reads the list";
  ASSERT_NO_FATAL_FAILURE(ExitThroughTheButton());
}

}  // namespace

// The exe's path comes after GoogleTest's own arguments.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s [GoogleTest options] PATH-OF-CORVANE.EXE\n", argv[0]);
    return 2;
  }
  exePath = argv[1];
  return RUN_ALL_TESTS();
}
