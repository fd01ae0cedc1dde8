// corvane.exe's start taken apart: the steps of its WinMain up to the main window showing,
// linked as the exe is, each stamped on the performance counter, which counts alike in every
// process, so that the bench can set the stamps against the moment it started this program.
// When the window has shown, the stamps go to the file named on the command line, one
// "what ms" line each in the order taken, and the program ends; a failure to start ends it
// with exit code 1 and no file.
//
//   start_parts STAMP_FILE

#include "channels/ChannelTable.h"
#include "gui/Application.h"
#include "registry/Win32KeyWatch.h"
#include "registry/Win32Registry.h"
#include "ui/Unit1.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Stamp {
  std::string what;
  double ms;
};

std::vector<Stamp> stamps;
HWND mainWindow = nullptr;

double NowMs() {
  LARGE_INTEGER frequency;
  LARGE_INTEGER now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

void Note(std::string what) {
  stamps.push_back({std::move(what), NowMs()});
}

std::string ClassOf(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

// The main window and each of its own controls as their creation begins: the time from one
// to the next is what the one before cost, with its font, text and picture. Windows that a
// control makes inside itself (a list's header) go with the control.
LRESULT CALLBACK NoteCreation(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) {
    const HWND window = reinterpret_cast<HWND>(wParam);
    const HWND parent = reinterpret_cast<const CBT_CREATEWNDA*>(lParam)->lpcs->hwndParent;
    if (mainWindow == nullptr && parent == nullptr) {
      mainWindow = window;
      Note("window " + ClassOf(window));
    } else if (mainWindow != nullptr && parent == mainWindow) {
      Note("control " + ClassOf(window));
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The window is visible from the change of its place that shows it. Seen through a procedure
// of its own rather than a hook: a hook on every message would slow the start it measures.
WNDPROC mainProcedure = nullptr;

LRESULT CALLBACK NoteShowing(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_WINDOWPOSCHANGED &&
      (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_SHOWWINDOW) != 0) {
    Note("visible");
  }
  return CallWindowProcA(mainProcedure, window, message, wParam, lParam);
}

void WriteStamps(const char* file) {
  std::FILE* out = std::fopen(file, "w");
  if (out == nullptr) {
    return;
  }
  for (const Stamp& stamp : stamps) {
    std::fprintf(out, "%s %.4f\n", stamp.what.c_str(), stamp.ms);
  }
  std::fclose(out);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  if (__argc != 2) {
    return 2;
  }
  Note("WinMain");
  HHOOK creation = SetWindowsHookExA(WH_CBT, &NoteCreation, nullptr, GetCurrentThreadId());
  try {
    gui::Application application(instance, "Corvane v2.0");
    Note("common controls");
    channels::ChannelTable table;
    registry::Win32Registry registry;
    registry::Win32KeyWatch watch;
    TMain main(table, {registry, registry::LocalMachine()}, watch);
    Note("constructed");
    UnhookWindowsHookEx(creation);
    mainProcedure = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
        main.Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&NoteShowing)));
    main.Show();
    Note("shown");
  } catch (const std::exception&) {
    return 1;
  }
  WriteStamps(__argv[1]);
  return 0;
}
