#pragma once

// corvane.exe as a user starts it: its own WinMain, its own windows, driven from this other
// process through window messages and real input only, as a user and the system see them.

#include "tests/wine/WineTestSupport.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace startedexe {

// How long the program may take to answer or to show a window.
inline constexpr DWORD Patience = 10000;

// Asks again every few milliseconds until the answer is a window or the time is up.
HWND WaitFor(const std::function<HWND()>& find);

// A message sent to a window of the program, as SendMessageA does, except that a program
// that stops answering fails the test instead of holding it until its timeout.
LRESULT Sent(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

std::string ClassOf(HWND window);
// A window's text, asked of the window itself, as the system carries it between processes.
std::string TextOf(HWND window);
std::vector<HWND> ChildrenOf(HWND parent);
// The first child of the class, with the text unless none is given; null for none.
HWND ChildOfClass(HWND parent, const char* className, const std::string& text = "");
POINT CentreOnScreen(HWND window);

// Memory in the program's process, for the list's messages that point at a structure: the
// system carries no structure of the list's across processes.
class RemoteMemory {
 public:
  RemoteMemory(HANDLE process, std::size_t size);
  ~RemoteMemory();
  RemoteMemory(const RemoteMemory&) = delete;
  RemoteMemory& operator=(const RemoteMemory&) = delete;

  char* At(std::size_t offset) const { return static_cast<char*>(address_) + offset; }
  void Write(std::size_t offset, const void* data, std::size_t size) const;
  void Read(std::size_t offset, void* data, std::size_t size) const;

 private:
  HANDLE process_;
  void* address_;
};

// The program started as a user starts it, with its windows as a user finds them, reading
// and writing a key of the test's own.
class StartedExeTest : public testing::Test {
 protected:
  void TearDown() override;

  void Seed(int count) { key.SeedChannels(winetest::Stations(count)); }

  // Starts the exe and waits, as a user does, for its window to show and take input.
  void Start();
  // The program ends, by itself already or else ended by the test.
  void EndProgram();

  // The shown window of the program that no other window owns.
  HWND MainWindow() const;
  // A shown window that the main window owns and that is, or is not, a dialog box.
  HWND OwnedWindow(bool box) const;
  // The main window's first control of the class, with the text unless none is given.
  HWND Control(const char* className, const std::string& text = "") const;
  HWND List() const;
  int RowCount() const;
  // The row the list shows selected, or -1.
  int SelectedRow() const;
  // The arrow buttons, Up (-1) and Down (+1): the main window's first two buttons without a
  // text.
  HWND ArrowButton(int step) const;
  // Whether the program is in the middle of something, taking no message for a while.
  bool Busy() const;

  // The path box set as another program sets a text box, and Read pressed with the mouse.
  void ReadThroughTheButton();
  void WaitForRows(int count) const;
  std::string CellText(int row, int column) const;
  POINT RowCentreOnScreen(int row) const;
  // Exit pressed with the mouse, with nothing to save: the program ends by itself.
  void ExitThroughTheButton();

  winetest::TestKey key{CurrentTestName()};
  PROCESS_INFORMATION program = {};
  HWND mainWindow = nullptr;

 private:
  static std::string CurrentTestName();
};

}  // namespace startedexe
