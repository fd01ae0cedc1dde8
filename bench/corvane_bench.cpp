// Prints how long the program takes to read, save, show and reorder channel lists, next to
// what the same registry calls cost on their own and what Wine's reg.exe and regedit take for
// the same list, and how long corvane.exe takes to show its window. The figures are for
// reading: the exit code says only whether the bench could run.
//
//   corvane_bench REG_FILE START_PROGRAMS
//   corvane_bench --start START_PROGRAMS
//
// START_PROGRAMS: CORVANE_EXE MINIMAL_WINDOW_EXE MINIMAL_LIST_WINDOW_EXE
// MINIMAL_LIST_MANIFEST_WINDOW_EXE SAME_WINDOW_EXE START_PARTS_EXE. REG_FILE is written: the
// largest list in REGEDIT4 form, for reg.exe and regedit to import. With --start, only the
// start is measured, which takes seconds rather than minutes.

#include "bench/Measurements.h"
#include "channels/ChannelTable.h"
#include "gui/Application.h"
#include "registry/Win32KeyWatch.h"
#include "registry/Win32Registry.h"
#include "ui/ProgramWindows.h"

#include <cstdio>
#include <deque>
#include <exception>
#include <string>

namespace {

// Starts under Wine spread widely, the median a quarter or more above the fastest, so it takes
// this many for a median that holds from one run to the next.
const int StartRounds = 31;

// The measurements in the bench's own main window.
void InProcessBenches(const bench::SeededList& small, const bench::SeededList& medium,
                      const bench::SeededList& large, const bench::SeededList& holdList,
                      const bench::SeededList& sameNames,
                      const bench::SeededList& halfOfSameNames, double bareRead) {
  gui::Application application(GetModuleHandleA(nullptr), bench::MainCaption);
  channels::ChannelTable table;
  registry::Win32Registry registry;
  registry::Win32KeyWatch watch;
  ProgramWindows windows(table, {registry, registry::LocalMachine()}, watch);
  TMain& main = windows.main;
  winetest::PumpMessages();

  bench::ListShownBench(main, large, bareRead, 9);
  std::fflush(stdout);
  bench::MoveBench(main, small, large, 2000);
  std::fflush(stdout);
  bench::HoldBench(main, holdList, 100);
  std::fflush(stdout);
  bench::LongListBench(main, large, 15);
  std::fflush(stdout);
  bench::DimmedRowsBench(main, medium, 15);
  std::fflush(stdout);
  bench::ReadInOrderBench(main, large, sameNames, halfOfSameNames, 9);
  std::fflush(stdout);
}

int Run(const std::string& regFile, const bench::StartPrograms& start) {
  std::deque<bench::SeededList> lists;
  for (const int channels : {100, 1000, 10000}) {
    lists.emplace_back(channels);
  }
  const bench::SeededList holdList(120);
  const bench::SeededList sameNames(10000, "Channel");
  const bench::SeededList halfOfSameNames(5000, "Channel");
  const bench::SeededList empty(0);

  std::printf("Corvane bench: times in ms, measured with QueryPerformanceCounter\n\n");
  const double bareRead = bench::StoreBench({{&lists[0], 31}, {&lists[1], 15}, {&lists[2], 9}});
  std::fflush(stdout);

  InProcessBenches(lists[0], lists[1], lists[2], holdList, sameNames, halfOfSameNames, bareRead);

  bench::RegBench(lists.back(), regFile, 7);
  std::fflush(stdout);

  bench::StartBench(start, StartRounds);
  std::fflush(stdout);

  // Last, as its moves and saves leave the list in another order.
  bench::EndToEndBench(start.exe, lists.back(), empty, regFile, 9);
  std::fflush(stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 8) {
    std::fprintf(stderr,
                 "usage: corvane_bench REG_FILE|--start CORVANE_EXE MINIMAL_WINDOW_EXE "
                 "MINIMAL_LIST_WINDOW_EXE MINIMAL_LIST_MANIFEST_WINDOW_EXE SAME_WINDOW_EXE "
                 "START_PARTS_EXE\n");
    return 2;
  }
  const bench::StartPrograms start{argv[2], argv[3], argv[4], argv[5], argv[6], argv[7]};
  try {
    if (std::string(argv[1]) == "--start") {
      bench::StartBench(start, StartRounds);
      return 0;
    }
    return Run(argv[1], start);
  } catch (const std::exception& failure) {
    std::fflush(stdout);
    std::fprintf(stderr, "corvane_bench: %s\n", failure.what());
    return 1;
  }
}
