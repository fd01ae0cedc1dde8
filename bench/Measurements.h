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

// 9. Moving a channel to a number, sorting the list and copying it, in this process's main
// window.
void LongListBench(TMain& main, const SeededList& list, int rounds);

// 5. The store against Wine's reg.exe started by the bench; writes the list to regFile.
void RegBench(const SeededList& list, const std::string& regFile, int repetitions);

// 6. The start of corvane.exe against minimal window programs, and the exe's size.
void StartBench(const std::string& exe, const std::string& minimal,
                const std::string& minimalList, int starts);

// 7. corvane.exe driven from this process: Read and Save of the list against the registry
// calls alone, and Wine's regedit importing the same list; empty is a list without channels.
void EndToEndBench(const std::string& exe, const SeededList& list, const SeededList& empty,
                   const std::string& regFile, int repetitions);

}  // namespace bench
