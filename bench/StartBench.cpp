#include "bench/Measurements.h"
#include "channels/ChannelTable.h"
#include "gui/Application.h"
#include "registry/Win32KeyWatch.h"
#include "registry/Win32Registry.h"
#include "ui/Unit1.h"

#include <cstdio>

namespace bench {
namespace {

const char* const MinimalCaption = "Minimal window";
const double StartTarget = 1.2;
const DWORD SizeTarget = 320000;

// From process creation until the program's window shows; then the program is closed as a
// user closes it, and ended if it does not go.
double TimeToWindow(const std::string& exe, const char* caption) {
  const double start = NowMs();
  const StartedProcess program(Quoted(exe), nullptr);
  const HWND window = WaitForWindow(program, exe, caption, start);
  const double shown = NowMs() - start;
  PostMessageA(window, WM_CLOSE, 0, 0);
  program.WaitForEnd(10000);
  return shown;
}

struct MainWindowFigures {
  Samples created;  // the window and its controls
  Samples shown;    // from then until it is visible
  Samples painted;  // from then until it has painted
};

// The share of the start that is the main window's own, in this process, where the common
// controls are loaded already: creating it with its controls, showing it, painting it.
MainWindowFigures MeasureMainWindow(int rounds) {
  gui::Application application(GetModuleHandleA(nullptr), MainCaption);
  MainWindowFigures figures;
  for (int round = 0; round < rounds; ++round) {
    channels::ChannelTable table;
    registry::Win32Registry registry;
    registry::Win32KeyWatch watch;
    const double start = NowMs();
    TMain main(table, {registry, registry::LocalMachine()}, watch);
    const double created = NowMs();
    main.Show();
    const double shown = NowMs();
    UpdateWindow(main.Handle());
    const double painted = NowMs();
    figures.created.values.push_back(created - start);
    figures.shown.values.push_back(shown - created);
    figures.painted.values.push_back(painted - shown);
    winetest::PumpMessages();
  }
  return figures;
}

struct StartFigures {
  PairedSamples start;      // corvane.exe, the minimal program
  PairedSamples listStart;  // the minimal program with a list view, the minimal program
  MainWindowFigures mainWindow;
  DWORD exeBytes = 0;
  DWORD minimalBytes = 0;
};

StartFigures MeasureStart(const std::string& exe, const std::string& minimal,
                          const std::string& minimalList, int starts) {
  StartFigures figures;
  figures.start.Collect(starts, [&] { return TimeToWindow(exe, MainCaption); },
                        [&] { return TimeToWindow(minimal, MinimalCaption); });
  figures.listStart.Collect(starts, [&] { return TimeToWindow(minimalList, MinimalCaption); },
                            [&] { return TimeToWindow(minimal, MinimalCaption); });
  figures.mainWindow = MeasureMainWindow(starts);
  figures.exeBytes = FileBytes(exe);
  figures.minimalBytes = FileBytes(minimal);
  return figures;
}

void PrintStart(const StartFigures& f) {
  const Samples& exe = f.start.first;
  const Samples& minimal = f.start.second;
  const double ratio = exe.Median() / minimal.Median();
  std::printf("6. Start until the main window shows: corvane.exe against a minimal Win32 program\n");
  std::printf("   (CreateProcessA until a visible top-level window of the process has its caption,\n");
  std::printf("   looked for every ms; median of %d starts each, alternated; ms;\n",
              static_cast<int>(exe.values.size()));
  std::printf("   target <= %.1f x the minimal program; exe at most %lu bytes)\n\n", StartTarget,
              static_cast<unsigned long>(SizeTarget));
  std::printf("   corvane.exe    %8.2f   (min %.2f, max %.2f)\n", exe.Median(), exe.Min(),
              exe.Max());
  std::printf("   minimal window %8.2f   (min %.2f, max %.2f)\n", minimal.Median(), minimal.Min(),
              minimal.Max());
  std::printf("   ratio          %8.3f   %s\n", ratio, Verdict(ratio <= StartTarget));
  const Samples& list = f.listStart.first;
  const Samples& listMinimal = f.listStart.second;
  std::printf("   the minimal program with a list view, so with the common controls, timed in\n");
  std::printf("   turns with the minimal one (a figure to read, no target):\n");
  std::printf("   with list view %8.2f   (min %.2f, max %.2f) against %.2f, ratio %.3f\n",
              list.Median(), list.Min(), list.Max(), listMinimal.Median(),
              list.Median() / listMinimal.Median());
  std::printf("   the main window in the bench's process, the common controls loaded already\n");
  std::printf("   (median of %d, no target): created with its controls %.2f, then shown %.2f,\n",
              static_cast<int>(f.mainWindow.created.values.size()),
              f.mainWindow.created.Median(), f.mainWindow.shown.Median());
  std::printf("   then painted %.2f\n", f.mainWindow.painted.Median());
  std::printf("   corvane.exe    %8lu bytes   %s (the minimal program: %lu bytes)\n\n",
              static_cast<unsigned long>(f.exeBytes), Verdict(f.exeBytes <= SizeTarget),
              static_cast<unsigned long>(f.minimalBytes));
}

}  // namespace

void StartBench(const std::string& exe, const std::string& minimal,
                const std::string& minimalList, int starts) {
  PrintStart(MeasureStart(exe, minimal, minimalList, starts));
}

}  // namespace bench
