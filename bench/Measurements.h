#pragma once

// The bench's measurements, one file each. Each measures, then prints its figures with their
// targets and whether they are met.

#include "bench/Harness.h"

#include <string>
#include <vector>

class TMain;

namespace bench {

struct StoreSize {
  const SeededList* list;
  int repetitions;
};

// 1. Read and save through the store against the bare registry calls, for each list; returns
// the bare read's median for the last.
double StoreBench(const std::vector<StoreSize>& sizes);

// 2. Read pressed in this process's main window until the list is painted, against the bare
// read.
void ListShownBench(TMain& main, const SeededList& list, double bareRead, int repetitions);

// 3. One move of the channel in the middle of each list, in this process's main window.
void MoveBench(TMain& main, const SeededList& small, const SeededList& large, int moves);

// 4. The down button held in this process's main window, in real time.
void HoldBench(TMain& main, const SeededList& list, int moves);

// 9. Moving a channel to a number, sorting the list, setting the flags from the first row
// down, copying, finding and pasting, in this process's main window.
void LongListBench(TMain& main, const SeededList& list, int rounds);

// 10. A page of rows painted as the list scrolls, every row listed against every row dimmed,
// in this process's main window.
void DimmedRowsBench(TMain& main, const SeededList& list, int rounds);

// 11. Read in this order until painted against Read of the same list, with names of their own,
// with every name the same, and with the list of the same names shown and only the first half
// of it read (its channels' data strings are those of the whole list's first half).
void ReadInOrderBench(TMain& main, const SeededList& list, const SeededList& sameNames,
                      const SeededList& halfOfSameNames, int rounds);

// 5. The store against Wine's reg.exe started by the bench; writes the list to regFile.
void RegBench(const SeededList& list, const std::string& regFile, int repetitions);

// The programs whose starts are timed: corvane.exe, the minimal window programs (plain, with
// a list view, with a list view and the program's manifest), the same window as corvane.exe's
// made the plainest way, and the program that takes corvane.exe's start apart.
struct StartPrograms {
  std::string exe;
  std::string minimal;
  std::string minimalList;
  std::string minimalListManifest;
  std::string sameWindow;
  std::string parts;
};

// 6. The start of corvane.exe against minimal window programs, its parts, and the exe's size.
void StartBench(const StartPrograms& programs, int starts);

// 7. corvane.exe driven from this process: Read and Save of the list against the registry
// calls alone, and Wine's regedit importing the same list; empty is a list without channels.
void EndToEndBench(const std::string& exe, const SeededList& list, const SeededList& empty,
                   const std::string& regFile, int repetitions);

}  // namespace bench
