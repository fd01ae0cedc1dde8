#pragma once

// What every measurement of the bench shares: the clock, samples and their medians, turns
// that alternate the sides being compared, the seeded channel lists, and processes started
// and windows found from outside.

#include "tests/wine/WineTestSupport.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bench {

inline const char* const ChannelRangeName = "Channel Range";
inline const char* const ChannelNameName = "Channel Name";
inline const char* const MainCaption = "Corvane v2.0";

double NowMs();
double TimeMs(const std::function<void()>& work);

struct Samples {
  std::vector<double> values;

  double Median() const;
  double Mean() const;
  double Max() const;
  double Min() const;
};

// Kinds of work timed in turns over rounds, each round starting with the next kind, so that
// a drift in the machine's speed does not always fall on the same side. Each call returns
// its own time. Round -1 warms up and is not kept. One Samples per kind, in their order.
std::vector<Samples> InTurns(int rounds, const std::vector<std::function<double()>>& timings);

// Two kinds of work in turns.
struct PairedSamples {
  Samples first;
  Samples second;

  void Measure(int rounds, const std::function<void()>& firstWork,
               const std::function<void()>& secondWork);
  void Collect(int rounds, const std::function<double()>& firstTime,
               const std::function<double()>& secondTime);
};

const char* Verdict(bool met);

void Check(LONG status, const std::string& what);

// A tuner key with channels 0 to count - 1, written with the registry functions under
// HKLM\SOFTWARE\Corvane Tests and removed with everything below it when the bench ends,
// however it ends. No channels gives a "Channel Range" of -1: an empty list.
struct SeededList {
  explicit SeededList(int count);
  // Every channel of the list named so.
  SeededList(int count, const std::string& everyName);

  int Count() const { return static_cast<int>(stations.names.size()); }
  const std::string& Path() const { return key.Path(); }

  winetest::StationList stations;
  winetest::TestKey key;
};

// The path of one channel key, rebuilt in place for each channel.
class ChannelKeyPath {
 public:
  explicit ChannelKeyPath(const std::string& tunerPath);

  // Makes the path end in the channel's number and returns the number.
  const char* For(std::int32_t channel);
  const char* Path() const { return text_.c_str(); }

 private:
  std::string text_;
  std::size_t prefix_;
};

std::string Quoted(const std::string& text);

// A process the bench started. One still running when this ends is ended with it, so that
// no figure waits on a process left behind.
class StartedProcess {
 public:
  // With an output handle, the process writes there instead of to the bench's own output.
  StartedProcess(const std::string& commandLine, HANDLE output);
  ~StartedProcess();
  StartedProcess(const StartedProcess&) = delete;
  StartedProcess& operator=(const StartedProcess&) = delete;

  DWORD Id() const { return info_.dwProcessId; }
  bool WaitForEnd(DWORD milliseconds) const;
  DWORD ExitCode() const;

 private:
  PROCESS_INFORMATION info_ = {};
};

// Runs a program with its output to the null device until it ends with exit code 0.
void RunQuietly(const std::string& commandLine);

// A visible top-level window of the process with the caption, or null.
HWND ShownWindowOf(DWORD process, const char* caption);

// Waits until the process shows a window with the caption; throws if it ends first or takes
// 30 s from start.
HWND WaitForWindow(const StartedProcess& program, const std::string& name, const char* caption,
                   double start);

DWORD FileBytes(const std::string& file);

// The list as REGEDIT4 text, as the registry editor exports it.
void WriteRegFile(const std::string& file, const SeededList& list);

}  // namespace bench
