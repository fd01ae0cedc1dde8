/*
 * Starts the program under test as a separate process and drives it with cross-process messages,
 * mouse clicks and memory allocated inside it. The path stored by main is what Start launches;
 * Start then fills program and mainWindow, which the finders, list queries and button helpers
 * need, so it comes first in a test. Window searches return null when nothing fits and can be
 * polled through WaitFor, whereas Control, Sent and RemoteMemory throw. TearDown ends a process
 * that is still running, whatever the test's outcome.
 */
#include "tests/exe/StartedExe.h"

#include <commctrl.h>

#include <cstdio>
#include <stdexcept>

namespace startedexe {
namespace {

std::string exePath;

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
  // FALSE would end the enumeration at this window and lose the rest.
  return TRUE;
}

std::vector<HWND> ShownTopLevelWindowsOf(DWORD processId) {
  WindowSearch search{processId, {}};
  EnumWindows(&NoteShownWindowOfProcess, reinterpret_cast<LPARAM>(&search));
  return search.windows;
}

}  // namespace

HWND WaitFor(const std::function<HWND()>& find) {
  const DWORD start = GetTickCount();
  for (;;) {
    HWND found = find();
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms. The search runs at least once, and null comes back when time is up.
    if (found != nullptr || GetTickCount() - start > Patience) {
      return found;
    }
    Sleep(20);
  }
}

LRESULT Sent(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD_PTR result = 0;
  // Zero means the send failed or timed out. The window's own answer goes to result, so an answer
  // of 0 is not taken for a failure.
  if (SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL, Patience, &result) == 0) {
    throw std::runtime_error("corvane.exe did not answer message " + std::to_string(message) +
                             " within " + std::to_string(Patience / 1000) + " s");
  }
  return static_cast<LRESULT>(result);
}

std::string ClassOf(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

std::string TextOf(HWND window) {
  char text[1024] = {};
  // GetWindowTextA would not fetch the text of a control in another process. Text beyond 1023
  // characters is cut.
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

HWND ChildOfClass(HWND parent, const char* className, const std::string& text) {
  for (HWND child : ChildrenOf(parent)) {
    // Class names match in any case, but text must match exactly, "&" included. Since an empty
    // text accepts every child, ArrowButton does its own search for buttons without one.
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

// The process handle is borrowed and must stay open for this object's lifetime. If the constructor
// throws, the destructor does not run, and there is nothing to free.
RemoteMemory::RemoteMemory(HANDLE process, std::size_t size)
    : process_(process),
      address_(VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE)) {
  if (address_ == nullptr) {
    throw std::runtime_error("No memory in the program's process");
  }
}

RemoteMemory::~RemoteMemory() {
  // MEM_RELEASE requires a size of 0 and frees the whole allocation.
  VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
}

void RemoteMemory::Write(std::size_t offset, const void* data, std::size_t size) const {
  if (!WriteProcessMemory(process_, At(offset), data, size, nullptr)) {
    throw std::runtime_error("Cannot write the program's memory");
  }
}

void RemoteMemory::Read(std::size_t offset, void* data, std::size_t size) const {
  if (!ReadProcessMemory(process_, At(offset), data, size, nullptr)) {
    throw std::runtime_error("Cannot read the program's memory");
  }
}

std::string StartedExeTest::CurrentTestName() {
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  return std::string(info->test_suite_name()) + "." + info->name();
}

void StartedExeTest::TearDown() {
  EndProgram();
}

void StartedExeTest::EndProgram() {
  if (program.hProcess == nullptr) {
    return;
  }
  if (WaitForSingleObject(program.hProcess, 0) == WAIT_TIMEOUT) {
    TerminateProcess(program.hProcess, 1);
    // Termination is asynchronous, so wait for the process to be gone.
    WaitForSingleObject(program.hProcess, Patience);
  }
  CloseHandle(program.hThread);
  CloseHandle(program.hProcess);
  // Clearing the handles makes a second call, such as TearDown's after a test's own, return at
  // once.
  program = {};
  mainWindow = nullptr;
}

// A failed assertion only leaves this method, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
// stop the test as well.
void StartedExeTest::Start() {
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

HWND StartedExeTest::MainWindow() const {
  for (HWND window : ShownTopLevelWindowsOf(program.dwProcessId)) {
    if (GetWindow(window, GW_OWNER) == nullptr) {
      return window;
    }
  }
  return nullptr;
}

HWND StartedExeTest::OwnedWindow(bool box) const {
  for (HWND window : ShownTopLevelWindowsOf(program.dwProcessId)) {
    // "#32770" is the system's dialog class, which message boxes have; with box false, only owned
    // windows of another class match.
    if (GetWindow(window, GW_OWNER) == mainWindow && (ClassOf(window) == "#32770") == box) {
      return window;
    }
  }
  return nullptr;
}

HWND StartedExeTest::Control(const char* className, const std::string& text) const {
  HWND control = ChildOfClass(mainWindow, className, text);
  if (control == nullptr) {
    throw std::runtime_error(std::string("No ") + className + " \"" + text + "\"");
  }
  return control;
}

HWND StartedExeTest::List() const {
  return Control(WC_LISTVIEWA);
}

int StartedExeTest::RowCount() const {
  return static_cast<int>(Sent(List(), LVM_GETITEMCOUNT, 0, 0));
}

int StartedExeTest::SelectedRow() const {
  return static_cast<int>(
      Sent(List(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

HWND StartedExeTest::ArrowButton(int step) const {
  std::vector<HWND> arrows;
  for (HWND child : ChildrenOf(mainWindow)) {
    if (lstrcmpiA(ClassOf(child).c_str(), "Button") == 0 && TextOf(child).empty()) {
      arrows.push_back(child);
    }
  }
  // Step -1 takes index 0 and +1 takes index 1, in child order; at() throws if that button is not
  // there.
  return arrows.at(step < 0 ? 0 : 1);
}

bool StartedExeTest::Busy() const {
  DWORD_PTR result = 0;
  return SendMessageTimeoutA(mainWindow, WM_NULL, 0, 0, SMTO_NORMAL, 50, &result) == 0;
}

void StartedExeTest::ReadThroughTheButton() {
  HWND pathBox = Control("Edit");
  Sent(pathBox, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(key.Path().c_str()));
  ASSERT_EQ(key.Path(), TextOf(pathBox));
  winetest::ClickAt(CentreOnScreen(Control("Button", "&Read")));
}

void StartedExeTest::WaitForRows(int count) const {
  const DWORD start = GetTickCount();
  // A count that already holds returns at once, so this cannot tell a reread of three rows from
  // the old three.
  while (RowCount() != count && GetTickCount() - start < Patience) {
    Sleep(20);
  }
  ASSERT_EQ(count, RowCount());
}

std::string StartedExeTest::CellText(int row, int column) const {
  // The LVITEMA lies at offset 0 and its text at 1024 to 2047. Both processes need the same
  // pointer size, as the structure holds pointers.
  RemoteMemory memory(program.hProcess, 4096);
  const std::size_t textOffset = 1024;
  LVITEMA item = {};
  item.iSubItem = column;
  // This address is valid only in the program's process; here it can only be passed on.
  item.pszText = memory.At(textOffset);
  item.cchTextMax = 1024;
  memory.Write(0, &item, sizeof item);
  Sent(List(), LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(memory.At(0)));
  char text[1024] = {};
  // Reading one byte less than the zeroed buffer holds keeps a terminator at its end.
  memory.Read(textOffset, text, sizeof text - 1);
  return text;
}

POINT StartedExeTest::RowCentreOnScreen(int row) const {
  RemoteMemory memory(program.hProcess, sizeof(RECT));
  // The list reads the wanted part of the row from left, then overwrites the structure with the
  // rectangle in its client coordinates.
  RECT bounds = {LVIR_BOUNDS, 0, 0, 0};
  memory.Write(0, &bounds, sizeof bounds);
  Sent(List(), LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(memory.At(0)));
  memory.Read(0, &bounds, sizeof bounds);
  POINT centre = {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
  ClientToScreen(List(), &centre);
  return centre;
}

void StartedExeTest::ExitThroughTheButton() {
  winetest::ClickAt(CentreOnScreen(Control("Button", "E&xit")));
  ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(program.hProcess, Patience))
      << "the program is still running";
  DWORD exitCode = STILL_ACTIVE;
  // The exit code is final only after the wait above; the handle stays open until EndProgram, so
  // it can still be read.
  GetExitCodeProcess(program.hProcess, &exitCode);
  EXPECT_EQ(0u, exitCode);
}

}  // namespace startedexe

// The exe's path comes after GoogleTest's own arguments.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // InitGoogleTest has removed the options it knows, leaving the program name and the path.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s [GoogleTest options] PATH-OF-CORVANE.EXE\n", argv[0]);
    return 2;
  }
  startedexe::exePath = argv[1];
  return RUN_ALL_TESTS();
}
