#include "bench/Measurements.h"
#include "channels/ChannelTable.h"
#include "gui/Application.h"
#include "registry/Win32KeyWatch.h"
#include "registry/Win32Registry.h"
#include "ui/Unit1.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace bench {
namespace {

const char* const MinimalCaption = "Minimal window";
// Against the least a program that shows this window must do: the same window, made the
// plainest way.
const double StartTarget = 1.05;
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

// The parts of one start, in the order they come: what each is, and its time.
using StartParts = std::vector<std::pair<std::string, double>>;

// What each stamp of the parts program ends: the part from the stamp before up to it.
std::string PartEndedBy(const std::string& stamp, const std::string& previous) {
  if (stamp == "WinMain") {
    return "process created until WinMain: the exe and its DLLs loaded";
  }
  if (stamp == "common controls") {
    return "the common controls loaded (InitCommonControlsEx)";
  }
  if (stamp.rfind("window ", 0) == 0) {
    return "until the main window is created: its font, class and icons";
  }
  if (stamp == "visible") {
    return "Show until the window is visible";
  }
  if (stamp == "shown") {
    return "Show after the window is visible: focus, activation";
  }
  if (previous.rfind("window ", 0) == 0) {
    return "the main window itself";
  }
  if (stamp == "constructed") {
    return previous + ", then the rest of the constructor";
  }
  return previous;
}

// One start of the parts program: each part's time, the first from process creation. The
// stamps of the start before are gone first, so that they cannot stand in for missing ones.
StartParts TimeStartParts(const std::string& partsExe, const std::string& stampFile) {
  DeleteFileA(stampFile.c_str());
  const double start = NowMs();
  {
    const StartedProcess program(Quoted(partsExe) + " " + Quoted(stampFile), nullptr);
    if (!program.WaitForEnd(10000) || program.ExitCode() != 0) {
      throw std::runtime_error(partsExe + " did not end with exit code 0");
    }
  }
  std::ifstream in(stampFile);
  StartParts parts;
  std::string line;
  std::string previous;
  double previousMs = start;
  while (std::getline(in, line)) {
    const std::size_t space = line.rfind(' ');
    const std::string stamp = line.substr(0, space);
    const double ms = std::stod(line.substr(space + 1));
    parts.emplace_back(PartEndedBy(stamp, previous), ms - previousMs);
    previous = stamp;
    previousMs = ms;
  }
  if (parts.empty()) {
    throw std::runtime_error(partsExe + " wrote no stamps");
  }
  return parts;
}

struct PartFigures {
  std::vector<std::string> names;
  std::vector<Samples> times;
};

std::string StampFile() {
  char directory[MAX_PATH] = {};
  GetTempPathA(sizeof directory, directory);
  return std::string(directory) + "corvane-start-parts.txt";
}

PartFigures MeasureStartParts(const std::string& partsExe, int rounds) {
  const std::string stampFile = StampFile();
  PartFigures figures;
  for (int round = 0; round < rounds; ++round) {
    const StartParts parts = TimeStartParts(partsExe, stampFile);
    if (figures.names.empty()) {
      figures.times.resize(parts.size());
      for (const auto& part : parts) {
        figures.names.push_back(part.first);
      }
    }
    if (parts.size() != figures.names.size()) {
      throw std::runtime_error(partsExe + " took its start apart differently from run to run");
    }
    for (std::size_t part = 0; part < parts.size(); ++part) {
      figures.times[part].values.push_back(parts[part].second);
    }
  }
  DeleteFileA(stampFile.c_str());
  return figures;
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
  // In turns: corvane.exe, the same window, the minimal program with a list view, the same
  // with the program's manifest, the plain minimal program.
  std::vector<Samples> starts;
  PartFigures parts;
  MainWindowFigures mainWindow;
  DWORD exeBytes = 0;
  DWORD minimalBytes = 0;
};

StartFigures MeasureStart(const StartPrograms& programs, int starts) {
  StartFigures figures;
  figures.starts = InTurns(
      starts, {[&] { return TimeToWindow(programs.exe, MainCaption); },
               [&] { return TimeToWindow(programs.sameWindow, MainCaption); },
               [&] { return TimeToWindow(programs.minimalList, MinimalCaption); },
               [&] { return TimeToWindow(programs.minimalListManifest, MinimalCaption); },
               [&] { return TimeToWindow(programs.minimal, MinimalCaption); }});
  figures.parts = MeasureStartParts(programs.parts, starts);
  figures.mainWindow = MeasureMainWindow(starts);
  figures.exeBytes = FileBytes(programs.exe);
  figures.minimalBytes = FileBytes(programs.minimal);
  return figures;
}

void PrintStartLine(const char* what, const Samples& samples, const Samples& against) {
  std::printf("   %-34s %8.2f   (min %6.2f, max %6.2f)   %.3f x\n", what, samples.Median(),
              samples.Min(), samples.Max(), samples.Median() / against.Median());
}

void PrintParts(const PartFigures& parts) {
  std::printf("   corvane.exe's start in parts: the same steps in a program linked as it is,\n");
  std::printf("   stamped inside it (median of %d each; a control's part is its creation with\n",
              static_cast<int>(parts.times.front().values.size()));
  std::printf("   its font, text and picture, the controls in tab order):\n");
  double sum = 0;
  for (std::size_t part = 0; part < parts.names.size(); ++part) {
    std::printf("     %-66s %6.2f\n", parts.names[part].c_str(), parts.times[part].Median());
    sum += parts.times[part].Median();
  }
  std::printf("     %-66s %6.2f\n", "sum of the medians", sum);
}

void PrintStart(const StartFigures& f) {
  const Samples& exe = f.starts[0];
  const Samples& same = f.starts[1];
  const Samples& list = f.starts[2];
  const Samples& listManifest = f.starts[3];
  const Samples& minimal = f.starts[4];
  const double ratio = exe.Median() / same.Median();
  std::printf("6. Start until the main window shows: corvane.exe against the same window, a\n");
  std::printf("   plain Win32 program that makes its main window as the first paint shows it\n");
  std::printf("   (the same controls at the same places in the same fonts, the manifest and the\n");
  std::printf("   icon, the list with its two columns, no pictures), and against minimal\n");
  std::printf("   programs (CreateProcessA until a visible top-level window of the process has\n");
  std::printf("   its caption, looked for every ms; median of %d starts each, the five programs\n",
              static_cast<int>(exe.values.size()));
  std::printf("   in turns; ms; target <= %.2f x the same window; exe at most %lu bytes)\n\n",
              StartTarget, static_cast<unsigned long>(SizeTarget));
  std::printf("   %-34s %8.2f   (min %6.2f, max %6.2f)\n", "corvane.exe", exe.Median(), exe.Min(),
              exe.Max());
  std::printf("   %-34s %8.2f   (min %6.2f, max %6.2f)\n", "the same window", same.Median(),
              same.Min(), same.Max());
  std::printf("   corvane.exe against the same window %7.3f x   %s\n", ratio,
              Verdict(ratio <= StartTarget));
  std::printf("   corvane.exe against the minimal program with a list view %.3f x (to read)\n",
              exe.Median() / list.Median());
  std::printf("   against the plain minimal program (figures to read, no target):\n");
  PrintStartLine("corvane.exe", exe, minimal);
  PrintStartLine("the same window", same, minimal);
  PrintStartLine("with a list view", list, minimal);
  PrintStartLine("with a list view and the manifest", listManifest, minimal);
  PrintStartLine("plain", minimal, minimal);
  PrintParts(f.parts);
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

void StartBench(const StartPrograms& programs, int starts) {
  PrintStart(MeasureStart(programs, starts));
}

}  // namespace bench
