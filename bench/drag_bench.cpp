// Prints how long a drop takes in the main window's list of 10,000 channels when the row at
// 9,000 is dragged to row 10 with the real mouse, from the release reaching the list until
// the list has painted, and how many rows the list asks texts for in that paint. For
// comparison it also times the list invalidating the whole moved range itself, which a drop
// leaves out. The figures are for reading: the exit code says only whether the bench could run.

#include "bench/Harness.h"
#include "gui/Application.h"
#include "registry/Win32KeyWatch.h"
#include "registry/Win32Registry.h"
#include "tests/wine/WineTestSupport.h"
#include "ui/ProgramWindows.h"

#include <commctrl.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using bench::NowMs;
using bench::Samples;

const int Channels = 10000;
const int FromRow = 9000;
const int ToRow = 10;
const int Rounds = 15;
const double DropTarget = 10.0;

void Expect(bool condition, const std::string& what) {
  if (!condition) {
    throw std::runtime_error(what);
  }
}

RECT RowBounds(HWND list, int row) {
  RECT bounds = {LVIR_BOUNDS, 0, 0, 0};
  SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds));
  return bounds;
}

POINT OnScreen(HWND list, POINT client) {
  ClientToScreen(list, &client);
  return client;
}

void ShowRow(HWND list, int row) {
  SendMessageA(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
  UpdateWindow(list);
  winetest::PumpMessages();
}

struct DropTimes {
  double handled = 0;
  double painted = 0;
};

// Dispatches what comes in until the release reaches the list, then times its handling and
// the paint that follows.
DropTimes TimeRelease(HWND list) {
  const DWORD start = GetTickCount();
  for (;;) {
    Expect(GetTickCount() - start < 2000, "The release never reached the list");
    MSG message;
    if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
      continue;
    }
    if (message.message == WM_LBUTTONUP && message.hwnd == list) {
      const double released = NowMs();
      gui::Application::Dispatch(message);
      const double handled = NowMs();
      UpdateWindow(list);
      return {handled - released, NowMs() - released};
    }
    gui::Application::Dispatch(message);
  }
}

// One drag with the real mouse: pressed on the row at 9,000, past the drag threshold, the list
// scrolled to row 10 as the autoscroll would have, the pointer over the top of row 10 and the
// button released. The rows the list paints from then on are noted.
DropTimes DragAndDrop(TMain& main, std::set<int>& rowsPainted) {
  const HWND list = main.CHlist.Handle();
  ShowRow(list, FromRow);
  const RECT from = RowBounds(list, FromRow);
  const POINT press = {200, (from.top + from.bottom) / 2};
  winetest::MoveMouseTo(OnScreen(list, press));
  winetest::PressMouseButton(winetest::MouseButton::Left);
  winetest::MoveMouseTo(OnScreen(list, {press.x, press.y - 3 * GetSystemMetrics(SM_CYDRAG)}));
  Expect(main.CHlist.IsDragging(), "The drag did not start");
  ShowRow(list, ToRow);
  winetest::MoveMouseTo(OnScreen(list, {press.x, RowBounds(list, ToRow).top + 2}));
  Expect(main.CHlist.DropGap() == ToRow, "The pointer is not over the gap above row 10");

  INPUT release = {};
  release.type = INPUT_MOUSE;
  release.mi.dwFlags = MOUSEEVENTF_LEFTUP;
  rowsPainted.clear();
  SendInput(1, &release, sizeof release);
  const DropTimes times = TimeRelease(list);
  Expect(main.CHlist.SelectedRow() == ToRow, "The moved row is not selected");
  Expect(main.CHlist.CellText(ToRow, 1) == "Station " + std::to_string(FromRow),
         "The channel did not move to row 10");
  return times;
}

// Waits out the double-click time, so that the next press is a press of its own.
void PauseBetweenPresses() {
  winetest::PumpMessagesFor(GetDoubleClickTime() + 50);
}

void Run() {
  const bench::SeededList seeded(Channels);

  channels::ChannelTable table;
  registry::Win32Registry registry;
  registry::Win32KeyWatch watch;
  ProgramWindows windows(table, {registry, registry::LocalMachine()}, watch);
  TMain& main = windows.main;
  SetForegroundWindow(main.Handle());
  main.Reg.SetText(seeded.Path());
  main.ReadBClick();
  Expect(main.CHlist.RowCount() == Channels, "The list does not show every channel");
  const HWND list = main.CHlist.Handle();

  std::set<int> rowsPainted;
  const auto texts = main.CHlist.cellText;
  main.CHlist.cellText = [&](int row, int column) {
    rowsPainted.insert(row);
    return texts(row, column);
  };

  Samples handled;
  Samples painted;
  size_t mostRowsPainted = 0;
  for (int round = 0; round < Rounds; ++round) {
    PauseBetweenPresses();
    const DropTimes times = DragAndDrop(main, rowsPainted);
    handled.values.push_back(times.handled);
    painted.values.push_back(times.painted);
    mostRowsPainted = std::max(mostRowsPainted, rowsPainted.size());
    main.Session().Undo();
    UpdateWindow(list);
  }

  ShowRow(list, ToRow);
  Samples unclipped;
  for (int round = 0; round < Rounds; ++round) {
    const double start = NowMs();
    SendMessageA(list, LVM_REDRAWITEMS, ToRow, FromRow);
    unclipped.values.push_back(NowMs() - start);
    UpdateWindow(list);
  }

  const double drop = painted.Median();
  std::printf("Drop of a dragged row in the main window: %d channels, row %d to row %d\n",
              Channels, FromRow, ToRow);
  std::printf("   (real mouse input; median of %d drops, ms; target: the drop painted in under"
              " %.0f ms)\n\n",
              Rounds, DropTarget);
  std::printf("   release handled             %8.2f   (max %.2f)\n", handled.Median(),
              handled.Max());
  std::printf("   release handled and painted %8.2f   (max %.2f)   %s\n", drop,
              painted.Max(),
              bench::Verdict(drop < DropTarget));
  std::printf("   rows the drop's paint asked texts for, at most %zu of %d\n", mostRowsPainted,
              Channels);
  std::printf("   for comparison, the list invalidating rows %d to %d itself %8.2f\n", ToRow,
              FromRow, unclipped.Median());
}

}  // namespace

int main() {
  try {
    gui::Application application(GetModuleHandleA(nullptr), "Corvane v2.0");
    Run();
    return 0;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "drag_bench: %s\n", failure.what());
    return 1;
  }
}
