/*
 * Times work with the performance counter and runs competing kinds of work in turns, so that their
 * samples can be compared. It also prepares what gets timed: channel lists seeded in the registry
 * or written as a .reg file, and programs started from outside. Paired measurements pass through
 * Collect to InTurns, which alone decides the order of the runs. A started process belongs to its
 * StartedProcess object, and the window search polls that object to notice a program that ends
 * early. Failures are thrown as std::runtime_error, so a bench stops instead of printing a false
 * figure.
 */
#include "bench/Harness.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <stdexcept>

namespace bench {
namespace {

// The null device, for output that nobody reads.
class NullOutput {
 public:
  NullOutput() {
    // A child process can use the handle only if it is inheritable, hence the TRUE here.
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    handle_ = CreateFileA("NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                          &inherited, OPEN_EXISTING, 0, nullptr);
    if (handle_ == INVALID_HANDLE_VALUE) {
      throw std::runtime_error("Opening NUL failed with " + std::to_string(GetLastError()));
    }
  }
  ~NullOutput() { CloseHandle(handle_); }
  NullOutput(const NullOutput&) = delete;
  NullOutput& operator=(const NullOutput&) = delete;

  HANDLE Handle() const { return handle_; }

 private:
  HANDLE handle_;
};

struct WindowSearch {
  DWORD process;
  const char* caption;
  HWND found;
};

// Returning FALSE ends the enumeration at the first match. The caption must match in case and in
// full, and one longer than 63 characters is cut by the buffer and cannot match.
BOOL CALLBACK NoteIfWanted(HWND window, LPARAM parameter) {
  auto& search = *reinterpret_cast<WindowSearch*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  char text[64] = {};
  if (owner == search.process && IsWindowVisible(window) &&
      GetWindowTextA(window, text, sizeof text) > 0 && lstrcmpA(text, search.caption) == 0) {
    search.found = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

double NowMs() {
  // The counter's frequency is fixed while the system runs, so it is asked for once: 10,000,000
  // ticks a second give 10,000 a millisecond.
  static const double ticksPerMs = [] {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(frequency.QuadPart) / 1000.0;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / ticksPerMs;
}

double TimeMs(const std::function<void()>& work) {
  const double start = NowMs();
  work();
  return NowMs() - start;
}

// Sorts a copy, so values stay in the order they were taken. Five values give sorted[2], four the
// mean of sorted[1] and sorted[2]. Like the three figures below, it needs at least one value.
double Samples::Median() const {
  std::vector<double> sorted = values;
  std::sort(sorted.begin(), sorted.end());
  const std::size_t middle = sorted.size() / 2;
  return sorted.size() % 2 == 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

double Samples::Mean() const {
  return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

double Samples::Max() const {
  return *std::max_element(values.begin(), values.end());
}

double Samples::Min() const {
  return *std::min_element(values.begin(), values.end());
}

std::vector<Samples> InTurns(int rounds, const std::vector<std::function<double()>>& timings) {
  const int kinds = static_cast<int>(timings.size());
  std::vector<Samples> samples(timings.size());
  for (int round = -1; round < rounds; ++round) {
    std::vector<double> times(timings.size());
    for (int turn = 0; turn < kinds; ++turn) {
      // With three kinds, round -1 runs 0, 1, 2, round 0 runs 1, 2, 0 and round 1 runs 2, 0, 1.
      // The + 1 keeps the index from going negative in the warm-up. Each timing is therefore
      // called rounds + 1 times, which matters to one that keeps figures of its own.
      const int kind = ((round + 1) + turn) % kinds;
      times[static_cast<std::size_t>(kind)] = timings[static_cast<std::size_t>(kind)]();
    }
    if (round >= 0) {
      for (std::size_t kind = 0; kind < timings.size(); ++kind) {
        samples[kind].values.push_back(times[kind]);
      }
    }
  }
  return samples;
}

void PairedSamples::Measure(int rounds, const std::function<void()>& firstWork,
                            const std::function<void()>& secondWork) {
  Collect(rounds, [&] { return TimeMs(firstWork); }, [&] { return TimeMs(secondWork); });
}

void PairedSamples::Collect(int rounds, const std::function<double()>& firstTime,
                            const std::function<double()>& secondTime) {
  std::vector<Samples> both = InTurns(rounds, {firstTime, secondTime});
  first = std::move(both[0]);
  second = std::move(both[1]);
}

const char* Verdict(bool met) {
  return met ? "met" : "MISSED";
}

void Check(LONG status, const std::string& what) {
  if (status != ERROR_SUCCESS) {
    throw std::runtime_error(what + " failed with " + std::to_string(status));
  }
}

SeededList::SeededList(int count)
    : stations(winetest::Stations(count)), key("Bench " + std::to_string(count) + " channels") {
  key.SeedChannels(stations);
}

SeededList::SeededList(int count, const std::string& everyName)
    : stations(winetest::Stations(count)),
      key("Bench " + std::to_string(count) + " channels named " + everyName) {
  // Replaces the names but not their number, so Count() stays the same; it must come before the
  // seeding, which writes them.
  stations.names.assign(stations.names.size(), everyName);
  key.SeedChannels(stations);
}

ChannelKeyPath::ChannelKeyPath(const std::string& tunerPath)
    : text_(tunerPath + "\\"), prefix_(text_.size()) {
  // Room for the longest 32-bit number, "-2147483648" with 11 characters, and its terminator.
  text_.resize(prefix_ + 16);
}

const char* ChannelKeyPath::For(std::int32_t channel) {
  char* const begin = text_.data() + prefix_;
  // std::to_chars writes no terminator, so the last character is held back for it. The terminator
  // also cuts off what a longer number left: 7 after 100 reads as "7". The returned pointer is
  // overwritten by the next call.
  char* const end = std::to_chars(begin, text_.data() + text_.size() - 1, channel).ptr;
  *end = '\0';
  return begin;
}

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

StartedProcess::StartedProcess(const std::string& commandLine, HANDLE output) {
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  if (output != nullptr) {
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = output;
    startup.hStdOutput = output;
    startup.hStdError = output;
  }
  // CreateProcessA takes the command line as a writable buffer, so it gets a copy.
  std::string line = commandLine;
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, output != nullptr ? TRUE : FALSE, 0,
                      nullptr, nullptr, &startup, &info_)) {
    throw std::runtime_error("Starting " + commandLine + " failed with " +
                             std::to_string(GetLastError()));
  }
}

StartedProcess::~StartedProcess() {
  if (!WaitForEnd(0)) {
    TerminateProcess(info_.hProcess, 1);
    // TerminateProcess returns before the process is gone, so its end is waited for, at most 10 s.
    WaitForSingleObject(info_.hProcess, 10000);
  }
  CloseHandle(info_.hThread);
  CloseHandle(info_.hProcess);
}

bool StartedProcess::WaitForEnd(DWORD milliseconds) const {
  return WaitForSingleObject(info_.hProcess, milliseconds) == WAIT_OBJECT_0;
}

// Meaningful only once WaitForEnd has returned true: a running process gives STILL_ACTIVE, 259.
DWORD StartedProcess::ExitCode() const {
  DWORD code = 0;
  GetExitCodeProcess(info_.hProcess, &code);
  return code;
}

void RunQuietly(const std::string& commandLine) {
  // Declared before the program, so it is closed after it. On a timeout of 60 s the exception
  // destroys the program object, which ends the process.
  const NullOutput output;
  const StartedProcess program(commandLine, output.Handle());
  if (!program.WaitForEnd(60000) || program.ExitCode() != 0) {
    throw std::runtime_error(commandLine + " did not end with exit code 0");
  }
}

HWND ShownWindowOf(DWORD process, const char* caption) {
  WindowSearch search = {process, caption, nullptr};
  EnumWindows(&NoteIfWanted, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND WaitForWindow(const StartedProcess& program, const std::string& name, const char* caption,
                   double start) {
  HWND window = nullptr;
  while ((window = ShownWindowOf(program.Id(), caption)) == nullptr) {
    // The wait of 1 ms is also the pause between two looks for the window.
    if (program.WaitForEnd(1)) {
      throw std::runtime_error(name + " ended with exit code " +
                               std::to_string(program.ExitCode()) + " before its window showed");
    }
    if (NowMs() - start > 30000.0) {
      throw std::runtime_error(name + " showed no window in 30 s");
    }
  }
  return window;
}

DWORD FileBytes(const std::string& file) {
  WIN32_FILE_ATTRIBUTE_DATA attributes;
  if (!GetFileAttributesExA(file.c_str(), GetFileExInfoStandard, &attributes)) {
    throw std::runtime_error("No file " + file);
  }
  return attributes.nFileSizeLow;
}

// The bench's names and data strings hold neither quotes nor backslashes, so they go in as
// they are.
void WriteRegFile(const std::string& file, const SeededList& list) {
  // Binary mode keeps each "\r\n" as written; text mode would turn it into "\r\r\n".
  std::ofstream out(file, std::ios::binary);
  const std::string tuner = "[HKEY_LOCAL_MACHINE\\" + list.Path();
  char range[16];
  // The range is the last channel's number in hexadecimal: 300 channels give 0000012b, and an
  // empty list gives ffffffff, which is -1.
  std::snprintf(range, sizeof range, "%08x", static_cast<unsigned>(list.Count() - 1));
  out << "REGEDIT4\r\n\r\n" << tuner << "]\r\n\"" << ChannelRangeName << "\"=dword:" << range
      << "\r\n";
  // Each channel's key holds two values, its name and its data, the latter under the channel's own
  // number: key 5 has a value "5".
  for (int channel = 0; channel < list.Count(); ++channel) {
    const std::string number = std::to_string(channel);
    const auto index = static_cast<std::size_t>(channel);
    out << "\r\n" << tuner << "\\" << number << "]\r\n\"" << ChannelNameName << "\"=\""
        << list.stations.names[index] << "\"\r\n\"" << number << "\"=\"" << list.stations.data[index] << "\"\r\n";
  }
  // Closing flushes the buffer, so a write that fails only then still shows in the check below.
  out.close();
  if (!out) {
    throw std::runtime_error("Writing " + file + " failed");
  }
}

}  // namespace bench
