// Prints how long the program takes to read, save, show and reorder channel lists, next to
// what the same registry calls cost on their own and what Wine's reg.exe takes for the same
// list, and how long corvane.exe takes to show its window. The figures are for reading: the
// exit code says only whether the bench could run.
//
//   corvane_bench CORVANE_EXE MINIMAL_WINDOW_EXE REG_FILE
//
// REG_FILE is written: the largest list in REGEDIT4 form, for reg.exe to import.

#include "channels/ChannelTable.h"
#include "channels/ChannelWindow.h"
#include "channels/TunerStore.h"
#include "gui/Application.h"
#include "registry/Win32Registry.h"
#include "tests/wine/WineTestSupport.h"
#include "ui/Unit1.h"

#include <windows.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <exception>
#include <fstream>
#include <functional>
#include <numeric>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

const char* const ChannelRangeName = "Channel Range";
const char* const ChannelNameName = "Channel Name";
const char* const MainCaption = "Corvane v2.0";
const char* const MinimalCaption = "Minimal window";

// The rhythm of a held arrow button, as the main window promises it.
const double FirstRepeatDelay = 200.0;
const double RepeatInterval = 30.0;

const double StartTarget = 1.2;
const DWORD SizeTarget = 300000;

double NowMs() {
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

struct Samples {
  std::vector<double> values;

  double Median() const {
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t middle = sorted.size() / 2;
    return sorted.size() % 2 == 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
  }
  double Mean() const {
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
  }
  double Max() const { return *std::max_element(values.begin(), values.end()); }
  double Min() const { return *std::min_element(values.begin(), values.end()); }
};

// Two kinds of work timed in turns over rounds, the second first in every other round, so
// that a drift in the machine's speed does not always fall on the same side. Round -1 warms
// up and is not kept.
struct PairedSamples {
  Samples first;
  Samples second;

  void Measure(int rounds, const std::function<void()>& firstWork,
               const std::function<void()>& secondWork) {
    Collect(rounds, [&] { return TimeMs(firstWork); }, [&] { return TimeMs(secondWork); });
  }

  // For work that times itself: each call returns its time.
  void Collect(int rounds, const std::function<double()>& firstTime,
               const std::function<double()>& secondTime) {
    for (int round = -1; round < rounds; ++round) {
      double firstValue = 0.0;
      double secondValue = 0.0;
      if (round % 2 != 0) {
        secondValue = secondTime();
        firstValue = firstTime();
      } else {
        firstValue = firstTime();
        secondValue = secondTime();
      }
      if (round >= 0) {
        first.values.push_back(firstValue);
        second.values.push_back(secondValue);
      }
    }
  }
};

void Check(LONG status, const std::string& what) {
  if (status != ERROR_SUCCESS) {
    throw std::runtime_error(what + " failed with " + std::to_string(status));
  }
}

// A data string of the length the tuner writes, with a varying flags digit.
std::string DataFor(int channel) {
  return "T" + std::to_string(1000 + channel) + "-0123456789ABCDE" + std::to_string(channel % 10) +
         "xy";
}

// A tuner key with channels 0 to count - 1, written with the registry functions under
// HKLM\SOFTWARE\Corvane Tests and removed with everything below it when the bench ends,
// however it ends.
struct SeededList {
  explicit SeededList(int count) : key("Bench " + std::to_string(count) + " channels") {
    for (int channel = 0; channel < count; ++channel) {
      names.push_back("Station " + std::to_string(channel));
      data.push_back(DataFor(channel));
    }
    key.SeedChannels(names, data);
  }

  int Count() const { return static_cast<int>(names.size()); }
  const std::string& Path() const { return key.Path(); }

  std::vector<std::string> names;
  std::vector<std::string> data;
  winetest::TestKey key;
};

// The path of one channel key, rebuilt in place for each channel.
class ChannelKeyPath {
 public:
  explicit ChannelKeyPath(const std::string& tunerPath)
      : text_(tunerPath + "\\"), prefix_(text_.size()) {
    text_.resize(prefix_ + 16);
  }

  // Makes the path end in the channel's number and returns the number.
  const char* For(std::int32_t channel) {
    char* const begin = text_.data() + prefix_;
    char* const end = std::to_chars(begin, text_.data() + text_.size() - 1, channel).ptr;
    *end = '\0';
    return begin;
  }
  const char* Path() const { return text_.c_str(); }

 private:
  std::string text_;
  std::size_t prefix_;
};

struct BareChannel {
  std::string name;
  std::string data;
};

std::string ReadBareString(HKEY key, const char* name, std::vector<char>& buffer) {
  DWORD type = REG_NONE;
  DWORD size = 0;
  if (RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || size == 0) {
    return {};
  }
  buffer.resize(size);
  Check(RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()),
                         &size),
        std::string("Reading ") + name);
  return std::string(buffer.data(), strnlen(buffer.data(), size));
}

void WriteBareString(HKEY key, const char* name, const std::string& text) {
  Check(RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>(text.size() + 1)),
        std::string("Setting ") + name);
}

// The registry calls the store makes to read a list, with nothing around them.
std::vector<BareChannel> BareRead(const std::string& tunerPath) {
  HKEY tuner = nullptr;
  Check(RegOpenKeyExA(HKEY_LOCAL_MACHINE, tunerPath.c_str(), 0, KEY_ALL_ACCESS, &tuner),
        "Opening " + tunerPath);
  BYTE range[4] = {0, 0, 0, 0};
  DWORD type = REG_NONE;
  DWORD size = sizeof range;
  const LONG status = RegQueryValueExA(tuner, ChannelRangeName, nullptr, &type, range, &size);
  RegCloseKey(tuner);
  Check(status, "Reading Channel Range");
  std::int32_t highest = 0;
  std::memcpy(&highest, range, sizeof highest);

  std::vector<BareChannel> channels(static_cast<std::size_t>(highest) + 1);
  std::vector<char> buffer;
  ChannelKeyPath path(tunerPath);
  for (std::int32_t channel = 0; channel <= highest; ++channel) {
    const char* const number = path.For(channel);
    HKEY key = nullptr;
    Check(RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.Path(), 0, KEY_ALL_ACCESS, &key),
          std::string("Opening ") + path.Path());
    BareChannel& entry = channels[static_cast<std::size_t>(channel)];
    entry.name = ReadBareString(key, ChannelNameName, buffer);
    entry.data = ReadBareString(key, number, buffer);
    RegCloseKey(key);
  }
  return channels;
}

// The registry calls the store makes to save a list, with nothing around them.
void BareSave(const std::string& tunerPath, const std::vector<BareChannel>& channels) {
  ChannelKeyPath path(tunerPath);
  for (std::size_t channel = 0; channel < channels.size(); ++channel) {
    const char* const number = path.For(static_cast<std::int32_t>(channel));
    HKEY key = nullptr;
    Check(RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.Path(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                          KEY_ALL_ACCESS, nullptr, &key, nullptr),
          std::string("Creating ") + path.Path());
    const BareChannel& entry = channels[channel];
    WriteBareString(key, ChannelNameName, entry.name);
    WriteBareString(key, number, entry.data);
    RegCloseKey(key);
  }
}

// A window for the store that only keeps its rows, so that the store's own work is what is
// timed. A message would mean the seeded list is broken, which makes every figure worthless.
class RowKeeper final : public channels::ChannelWindow {
 public:
  explicit RowKeeper(std::string path) : path_(std::move(path)) {}

  std::size_t RowCount() const { return rows_.size(); }

 private:
  std::string Path() override { return path_; }
  void RemoveAllRows() override { rows_.clear(); }
  void AppendRow(std::int32_t channel, const std::string& name) override {
    rows_.emplace_back(channel, name);
  }
  void ShowMessage(channels::MessageKind, const std::string& text) override {
    throw std::runtime_error("The store reported: " + text);
  }
  void DisableSave() override {}

  std::string path_;
  std::vector<std::pair<std::int32_t, std::string>> rows_;
};

// The program's store on the real registry, reading into and saving from one table.
class Store {
 public:
  explicit Store(const SeededList& list)
      : root_{backend_, registry::LocalMachine()}, list_(list), window_(list.Path()) {}

  void Read() {
    channels::ReadChannels(root_, table_, window_);
    if (window_.RowCount() != static_cast<std::size_t>(list_.Count())) {
      throw std::runtime_error("The store gave " + std::to_string(window_.RowCount()) + " rows");
    }
  }
  void Save() { channels::SaveChannels(root_, table_, window_); }

  // Throws unless the store read the list as it was seeded.
  void CheckRead() const {
    bool same = table_.Channels.size() == list_.names.size();
    for (std::size_t channel = 0; same && channel < list_.names.size(); ++channel) {
      same = table_.Channels[channel].Name == list_.names[channel] &&
             table_.Channels[channel].Data == list_.data[channel];
    }
    if (!same) {
      throw std::runtime_error("The store read another list than the one seeded");
    }
  }

 private:
  registry::Win32Registry backend_;
  channels::RegistryRoot root_;
  const SeededList& list_;
  RowKeeper window_;
  channels::ChannelTable table_;
};

struct StoreFigures {
  int channels = 0;
  int repetitions = 0;
  PairedSamples read;  // store, bare
  PairedSamples save;  // store, bare
};

StoreFigures MeasureStore(const SeededList& list, int repetitions) {
  StoreFigures figures;
  figures.channels = list.Count();
  figures.repetitions = repetitions;
  Store store(list);
  std::vector<BareChannel> bare;
  figures.read.Measure(repetitions, [&] { store.Read(); }, [&] { bare = BareRead(list.Path()); });
  store.CheckRead();
  figures.save.Measure(repetitions, [&] { store.Save(); }, [&] { BareSave(list.Path(), bare); });
  return figures;
}

void ExpectRows(const TMain& main, int rows) {
  if (main.CHlist.RowCount() != rows) {
    throw std::runtime_error("The list shows " + std::to_string(main.CHlist.RowCount()) +
                             " rows, not " + std::to_string(rows));
  }
}

void ReadInto(TMain& main, const SeededList& list) {
  main.Reg.SetText(list.Path());
  main.ReadBClick();
  UpdateWindow(main.CHlist.Handle());
  winetest::PumpMessages();
  ExpectRows(main, list.Count());
}

// From an empty list, as the first Read after start finds it, to every row in the list and
// the list painted.
Samples MeasureListShown(TMain& main, const SeededList& list, int repetitions) {
  main.Reg.SetText(list.Path());
  HWND handle = main.CHlist.Handle();
  Samples shown;
  for (int round = 0; round < repetitions; ++round) {
    main.CHlist.SetRowCount(0);
    UpdateWindow(handle);
    winetest::PumpMessages();
    shown.values.push_back(TimeMs([&] {
      main.ReadBClick();
      UpdateWindow(handle);
      winetest::PumpMessages();
    }));
    ExpectRows(main, list.Count());
  }
  return shown;
}

struct MoveFigures {
  int rows = 0;
  int row = 0;
  Samples move;
  Samples moveAndPaint;
};

// Moves the channel in the middle of the list the window holds, alternately down and up, so
// that it stays around the same row. The list paints after every move, as it would between a
// user's clicks.
MoveFigures MeasureMoves(TMain& main, int moves) {
  MoveFigures figures;
  figures.rows = main.CHlist.RowCount();
  figures.row = figures.rows / 2;
  main.CHlist.SelectRow(figures.row);
  winetest::PumpMessages();
  // The first pair scrolls the row into view: a once-only cost, kept out of the figures.
  for (int move = -2; move < moves; ++move) {
    const bool down = move % 2 == 0;
    const double start = NowMs();
    if (down) {
      main.MoveChannelDown();
    } else {
      main.MoveChannelUp();
    }
    const double moved = NowMs();
    UpdateWindow(main.CHlist.Handle());
    const double painted = NowMs();
    winetest::PumpMessages();
    if (move >= 0) {
      figures.move.values.push_back(moved - start);
      figures.moveAndPaint.values.push_back(painted - start);
    }
  }
  if (main.CHlist.SelectedRow() != figures.row) {
    throw std::runtime_error("The moves did not bring the channel back to its row");
  }
  return figures;
}

struct HoldFigures {
  int moves = 0;
  double lastMove = 0.0;
  double expected = 0.0;
  double firstDelay = 0.0;
  Samples ticks;
};

// Holds the down button from row 0 until the channel has made the given number of moves,
// pumping messages as the program's loop does, and notes when each move lands.
HoldFigures MeasureHold(TMain& main, const SeededList& list, int moves) {
  ReadInto(main, list);
  main.CHlist.SelectRow(0);
  winetest::PumpMessages();

  std::vector<double> moveTimes;
  int row = 0;
  const auto noteMove = [&] {
    const int now = main.CHlist.SelectedRow();
    if (now != row) {
      moveTimes.push_back(NowMs());
      row = now;
    }
  };
  const double press = NowMs();
  SendMessageA(main.downB.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  noteMove();
  while (static_cast<int>(moveTimes.size()) < moves && NowMs() - press < 10000.0) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    MSG message;
    while (static_cast<int>(moveTimes.size()) < moves &&
           PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      gui::Application::Dispatch(message);
      noteMove();
    }
  }
  SendMessageA(main.downB.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  winetest::PumpMessages();
  if (static_cast<int>(moveTimes.size()) < moves || row != moves) {
    throw std::runtime_error("The held button made " + std::to_string(moveTimes.size()) +
                             " moves in 10 s");
  }

  HoldFigures figures;
  figures.moves = moves;
  figures.lastMove = moveTimes.back() - press;
  figures.expected = FirstRepeatDelay + (moves - 2) * RepeatInterval;
  figures.firstDelay = moveTimes[1] - moveTimes[0];
  for (std::size_t move = 2; move < moveTimes.size(); ++move) {
    figures.ticks.values.push_back(moveTimes[move] - moveTimes[move - 1]);
  }
  return figures;
}

// A process the bench started. One still running when this ends is ended with it, so that
// no figure waits on a process left behind.
class StartedProcess {
 public:
  // With an output handle, the process writes there instead of to the bench's own output.
  StartedProcess(const std::string& commandLine, HANDLE output) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    if (output != nullptr) {
      startup.dwFlags = STARTF_USESTDHANDLES;
      startup.hStdInput = output;
      startup.hStdOutput = output;
      startup.hStdError = output;
    }
    std::string line = commandLine;
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, output != nullptr ? TRUE : FALSE,
                        0, nullptr, nullptr, &startup, &info_)) {
      throw std::runtime_error("Starting " + commandLine + " failed with " +
                               std::to_string(GetLastError()));
    }
  }
  ~StartedProcess() {
    if (!WaitForEnd(0)) {
      TerminateProcess(info_.hProcess, 1);
      WaitForSingleObject(info_.hProcess, INFINITE);
    }
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
  }
  StartedProcess(const StartedProcess&) = delete;
  StartedProcess& operator=(const StartedProcess&) = delete;

  DWORD Id() const { return info_.dwProcessId; }
  bool WaitForEnd(DWORD milliseconds) const {
    return WaitForSingleObject(info_.hProcess, milliseconds) == WAIT_OBJECT_0;
  }
  DWORD ExitCode() const {
    DWORD code = 0;
    GetExitCodeProcess(info_.hProcess, &code);
    return code;
  }

 private:
  PROCESS_INFORMATION info_ = {};
};

// The null device, for output that nobody reads.
class NullOutput {
 public:
  NullOutput() {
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

// Runs Wine's reg.exe with the arguments until it ends. What it prints goes nowhere: the
// store shows nothing either.
void RunReg(const std::string& arguments) {
  const NullOutput output;
  const StartedProcess reg("reg.exe " + arguments, output.Handle());
  if (!reg.WaitForEnd(60000) || reg.ExitCode() != 0) {
    throw std::runtime_error("reg.exe " + arguments + " did not end with exit code 0");
  }
}

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

// The list as REGEDIT4 text, as the registry editor exports it. The bench's names and data
// strings hold neither quotes nor backslashes, so they go in as they are.
void WriteRegFile(const std::string& file, const SeededList& list) {
  std::ofstream out(file, std::ios::binary);
  const std::string tuner = "[HKEY_LOCAL_MACHINE\\" + list.Path();
  char range[16];
  std::snprintf(range, sizeof range, "%08x", static_cast<unsigned>(list.Count() - 1));
  out << "REGEDIT4\r\n\r\n" << tuner << "]\r\n\"" << ChannelRangeName << "\"=dword:" << range
      << "\r\n";
  for (int channel = 0; channel < list.Count(); ++channel) {
    const std::string number = std::to_string(channel);
    const auto index = static_cast<std::size_t>(channel);
    out << "\r\n" << tuner << "\\" << number << "]\r\n\"" << ChannelNameName << "\"=\""
        << list.names[index] << "\"\r\n\"" << number << "\"=\"" << list.data[index] << "\"\r\n";
  }
  out.close();
  if (!out) {
    throw std::runtime_error("Writing " + file + " failed");
  }
}

struct RegFigures {
  int channels = 0;
  PairedSamples read;  // store, reg query
  PairedSamples save;  // store, reg import
  Samples regAlone;
};

// The store against reg.exe on the same key: reading every channel against a query of the
// whole key, saving the list against importing it from a .reg file over the same keys.
RegFigures MeasureReg(const SeededList& list, const std::string& regFile, int repetitions) {
  WriteRegFile(regFile, list);
  const std::string key = Quoted("HKLM\\" + list.Path());
  RegFigures figures;
  figures.channels = list.Count();
  Store store(list);
  figures.read.Measure(repetitions, [&] { store.Read(); },
                       [&] { RunReg("query " + key + " /s"); });
  store.CheckRead();
  const std::string importList = "import " + Quoted(regFile);
  figures.save.Measure(repetitions, [&] { store.Save(); }, [&] { RunReg(importList); });
  // Both write the list as it is; a name changed first shows that the import wrote at all.
  const std::string lastKey = list.Path() + "\\" + std::to_string(list.Count() - 1);
  winetest::WriteValue(lastKey, ChannelNameName, REG_SZ, std::string("changed", 8));
  RunReg(importList);
  if (winetest::ReadValue(lastKey, ChannelNameName) != list.names.back() + '\0') {
    throw std::runtime_error("reg.exe import did not write the list");
  }
  for (int round = 0; round < repetitions; ++round) {
    figures.regAlone.values.push_back(
        TimeMs([&] { RunReg("query " + key + " /v " + Quoted(ChannelRangeName)); }));
  }
  return figures;
}

struct WindowSearch {
  DWORD process;
  const char* caption;
  HWND found;
};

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

// A visible top-level window of the process with the caption, or null.
HWND ShownWindowOf(DWORD process, const char* caption) {
  WindowSearch search = {process, caption, nullptr};
  EnumWindows(&NoteIfWanted, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// From process creation until the program's window shows; then the program is closed as a
// user closes it, and ended if it does not go.
double TimeToWindow(const std::string& exe, const char* caption) {
  const double start = NowMs();
  const StartedProcess program(Quoted(exe), nullptr);
  HWND window = nullptr;
  while ((window = ShownWindowOf(program.Id(), caption)) == nullptr) {
    if (program.WaitForEnd(1)) {
      throw std::runtime_error(exe + " ended with exit code " +
                               std::to_string(program.ExitCode()) + " before its window showed");
    }
    if (NowMs() - start > 30000.0) {
      throw std::runtime_error(exe + " showed no window in 30 s");
    }
  }
  const double shown = NowMs() - start;
  PostMessageA(window, WM_CLOSE, 0, 0);
  program.WaitForEnd(10000);
  return shown;
}

struct StartFigures {
  PairedSamples start;      // corvane.exe, the minimal program
  PairedSamples listStart;  // the minimal program with a list view, the minimal program
  DWORD exeBytes = 0;
  DWORD minimalBytes = 0;
};

DWORD FileBytes(const std::string& file) {
  WIN32_FILE_ATTRIBUTE_DATA attributes;
  if (!GetFileAttributesExA(file.c_str(), GetFileExInfoStandard, &attributes)) {
    throw std::runtime_error("No file " + file);
  }
  return attributes.nFileSizeLow;
}

StartFigures MeasureStart(const std::string& exe, const std::string& minimal,
                         const std::string& minimalList, int starts) {
  StartFigures figures;
  figures.start.Collect(starts, [&] { return TimeToWindow(exe, MainCaption); },
                        [&] { return TimeToWindow(minimal, MinimalCaption); });
  figures.listStart.Collect(starts, [&] { return TimeToWindow(minimalList, MinimalCaption); },
                            [&] { return TimeToWindow(minimal, MinimalCaption); });
  figures.exeBytes = FileBytes(exe);
  figures.minimalBytes = FileBytes(minimal);
  return figures;
}

const char* Verdict(bool met) {
  return met ? "met" : "MISSED";
}

void PrintStoreTable(const std::vector<StoreFigures>& all) {
  std::printf("1. Read and save through the store and through bare registry calls\n");
  std::printf("   (median of the repetitions, ms; target store/bare <= 1.10)\n\n");
  std::printf("   %8s %5s | %10s %10s %7s %-6s | %10s %10s %7s %-6s\n", "channels", "reps",
              "read store", "read bare", "ratio", "", "save store", "save bare", "ratio", "");
  for (const StoreFigures& f : all) {
    const double readRatio = f.read.first.Median() / f.read.second.Median();
    const double saveRatio = f.save.first.Median() / f.save.second.Median();
    std::printf("   %8d %5d | %10.2f %10.2f %7.3f %-6s | %10.2f %10.2f %7.3f %-6s\n", f.channels,
                f.repetitions, f.read.first.Median(), f.read.second.Median(), readRatio,
                Verdict(readRatio <= 1.10), f.save.first.Median(), f.save.second.Median(),
                saveRatio, Verdict(saveRatio <= 1.10));
  }
  std::printf("\n");
}

void PrintListShown(const Samples& shown, int channels, double bareRead) {
  const double ratio = shown.Median() / bareRead;
  std::printf("2. %d rows shown in the main window: Read pressed until the list is painted\n",
              channels);
  std::printf("   (from an empty list; ms; target <= 1.5 x the bare read)\n\n");
  std::printf("   list shown %10.2f   median of %d (min %.2f, max %.2f)\n", shown.Median(),
              static_cast<int>(shown.values.size()), shown.Min(), shown.Max());
  std::printf("   bare read  %10.2f\n", bareRead);
  std::printf("   ratio      %10.3f   %s\n\n", ratio, Verdict(ratio <= 1.5));
}

void PrintMoves(const std::vector<MoveFigures>& all) {
  std::printf("3. One move of the selected channel in the main window, alternately down and up\n");
  std::printf("   (ms per move; target < 1 ms, the same for any length of list)\n\n");
  std::printf("   %6s %6s %6s | %8s %-6s %8s %-6s | %12s %11s\n", "rows", "row", "moves", "mean", "",
              "max", "", "mean + paint", "max + paint");
  for (const MoveFigures& f : all) {
    std::printf("   %6d %6d %6d | %8.4f %-6s %8.4f %-6s | %12.4f %11.4f\n", f.rows, f.row,
                static_cast<int>(f.move.values.size()), f.move.Mean(),
                Verdict(f.move.Mean() < 1.0), f.move.Max(), Verdict(f.move.Max() < 1.0),
                f.moveAndPaint.Mean(), f.moveAndPaint.Max());
  }
  std::printf("   from %d to %d rows: mean move x %.2f\n\n", all.front().rows, all.back().rows,
              all.back().move.Mean() / all.front().move.Mean());
}

void PrintHold(const HoldFigures& f, int channels) {
  const double deviation = (f.lastMove - f.expected) / f.expected * 100.0;
  std::printf("4. Down button held from row 0 of %d rows for %d moves, in real time\n", channels,
              f.moves);
  std::printf("   (ms from the press; the button moves at once, after %.0f ms, then every %.0f ms;\n",
              FirstRepeatDelay, RepeatInterval);
  std::printf("   target within 5%% of the rhythm)\n\n");
  std::printf("   move %d at %10.2f\n", f.moves, f.lastMove);
  std::printf("   rhythm     %10.2f   (%.0f + %d x %.0f)\n", f.expected, FirstRepeatDelay,
              f.moves - 2, RepeatInterval);
  std::printf("   deviation  %+9.2f%%   %s\n", deviation, Verdict(deviation >= -5.0 && deviation <= 5.0));
  std::printf("   first repeat after %.2f (expected %.0f)\n", f.firstDelay, FirstRepeatDelay);
  std::printf("   repeat interval mean %.3f, min %.3f, max %.3f over %d ticks (expected %.0f)\n\n",
              f.ticks.Mean(), f.ticks.Min(), f.ticks.Max(), static_cast<int>(f.ticks.values.size()),
              RepeatInterval);
}

// The rows the run script reads back start with "read store" and "save store".
void PrintReg(const RegFigures& f) {
  const double readRatio = f.read.first.Median() / f.read.second.Median();
  const double saveRatio = f.save.first.Median() / f.save.second.Median();
  std::printf("5. %d channels through the store and through Wine's reg.exe, started by the bench\n",
              f.channels);
  std::printf("   (CreateProcessA on reg.exe, its output to NUL, until it ends; median of %d, ms;\n",
              static_cast<int>(f.read.first.values.size()));
  std::printf("   target: the store faster both ways)\n\n");
  std::printf("   read store %10.2f   reg query /s %10.2f   store/reg %6.3f   %s\n",
              f.read.first.Median(), f.read.second.Median(), readRatio, Verdict(readRatio < 1.0));
  std::printf("   save store %10.2f   reg import   %10.2f   store/reg %6.3f   %s\n",
              f.save.first.Median(), f.save.second.Median(), saveRatio, Verdict(saveRatio < 1.0));
  std::printf("   reg.exe querying one value, mostly its own start: %.2f\n\n",
              f.regAlone.Median());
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
  std::printf("   corvane.exe    %8lu bytes   %s (the minimal program: %lu bytes)\n\n",
              static_cast<unsigned long>(f.exeBytes), Verdict(f.exeBytes <= SizeTarget),
              static_cast<unsigned long>(f.minimalBytes));
}

void MeasureWindows(const std::deque<SeededList>& lists, const SeededList& holdList,
                    double bareRead) {
  gui::Application application(GetModuleHandleA(nullptr), MainCaption);
  channels::ChannelTable table;
  registry::Win32Registry registry;
  TMain main(table, registry);
  main.Show();
  winetest::PumpMessages();

  const SeededList& largest = lists.back();
  PrintListShown(MeasureListShown(main, largest, 9), largest.Count(), bareRead);
  std::fflush(stdout);

  // The moves run on the rows the last Read left.
  const int moves = 2000;
  const MoveFigures largeMoves = MeasureMoves(main, moves);
  ReadInto(main, lists.front());
  const MoveFigures smallMoves = MeasureMoves(main, moves);
  PrintMoves({smallMoves, largeMoves});
  std::fflush(stdout);

  PrintHold(MeasureHold(main, holdList, 100), holdList.Count());
  std::fflush(stdout);
}

int Run(const std::string& exe, const std::string& minimal, const std::string& minimalList,
        const std::string& regFile) {
  struct Size {
    int channels;
    int repetitions;
  };
  const Size sizes[] = {{100, 31}, {1000, 15}, {10000, 9}};
  std::deque<SeededList> lists;
  for (const Size& size : sizes) {
    lists.emplace_back(size.channels);
  }
  const SeededList holdList(120);

  std::printf("Corvane bench: times in ms, measured with QueryPerformanceCounter\n\n");
  std::vector<StoreFigures> store;
  for (std::size_t size = 0; size < lists.size(); ++size) {
    store.push_back(MeasureStore(lists[size], sizes[size].repetitions));
  }
  PrintStoreTable(store);
  std::fflush(stdout);

  MeasureWindows(lists, holdList, store.back().read.second.Median());

  PrintReg(MeasureReg(lists.back(), regFile, 7));
  std::fflush(stdout);

  // Starts under Wine spread widely, the median a quarter or more above the fastest, so it
  // takes this many for a median that holds from one run to the next.
  PrintStart(MeasureStart(exe, minimal, minimalList, 31));
  std::fflush(stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr,
                 "usage: corvane_bench CORVANE_EXE MINIMAL_WINDOW_EXE MINIMAL_LIST_WINDOW_EXE "
                 "REG_FILE\n");
    return 2;
  }
  try {
    return Run(argv[1], argv[2], argv[3], argv[4]);
  } catch (const std::exception& failure) {
    std::fflush(stdout);
    std::fprintf(stderr, "corvane_bench: %s\n", failure.what());
    return 1;
  }
}
