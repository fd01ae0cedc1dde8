#include "bench/InProcessWindow.h"
#include "bench/Measurements.h"
#include "ui/Unit1.h"

#include <cstdio>
#include <stdexcept>

namespace bench {
namespace {

const double ReadInOrderTarget = 1.05;

// From the list shown to the list read again and painted: by Read, and by Read in this order,
// which matches every channel read to one shown, in turns.
PairedSamples MeasureReadInOrder(TMain& main, const SeededList& list, int rounds) {
  ReadInto(main, list);
  HWND handle = main.CHlist.Handle();
  const auto painted = [&](channels::CommandId command) {
    main.RunCommand(command);
    UpdateWindow(handle);
    winetest::PumpMessages();
  };
  PairedSamples reads;
  reads.Measure(
      rounds, [&] { painted(channels::ReadCommand); },
      [&] { painted(channels::ReadInOrderCommand); });
  // Its flags digits written as confirmed flags are: a step after the read, as for a user.
  painted(channels::ReadInOrderCommand);
  ExpectRows(main, list.Count());
  if (!main.Editor().CanUndo()) {
    throw std::runtime_error("Read in this order put nothing on the list read");
  }
  return reads;
}

// The list painted at the moment the box that tells what did not match opens: what comes
// after is the user reading it, and the box is closed as its title bar would.
HWND paintedList = nullptr;
double boxOpenedAt = 0;

LRESULT CALLBACK AtBoxOpening(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE && boxOpenedAt == 0) {
    UpdateWindow(paintedList);
    boxOpenedAt = NowMs();
    PostMessageA(reinterpret_cast<HWND>(wParam), WM_SYSCOMMAND, SC_CLOSE, 0);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// A rescan that found only the first half of a list whose every name is the same: each rule
// asks again for the names of the gone half, whose channels were all taken. Each turn starts
// from the whole list shown, read untimed; Read in this order is timed until its box opens.
PairedSamples MeasureHalfGone(TMain& main, const SeededList& whole, const SeededList& half,
                              int rounds) {
  paintedList = main.CHlist.Handle();
  HHOOK hook = SetWindowsHookExA(WH_CBT, &AtBoxOpening, nullptr, GetCurrentThreadId());
  const auto fromWhole = [&] {
    ReadInto(main, whole);
    main.Reg.SetText(half.Path());
  };
  PairedSamples reads;
  reads.Collect(
      rounds,
      [&] {
        fromWhole();
        return TimeMs([&] {
          main.RunCommand(channels::ReadCommand);
          UpdateWindow(paintedList);
          winetest::PumpMessages();
        });
      },
      [&] {
        fromWhole();
        boxOpenedAt = 0;
        const double start = NowMs();
        main.RunCommand(channels::ReadInOrderCommand);
        if (boxOpenedAt == 0) {
          throw std::runtime_error("Read in this order told nothing of the gone channels");
        }
        return boxOpenedAt - start;
      });
  UnhookWindowsHookEx(hook);
  ExpectRows(main, half.Count());
  return reads;
}

void PrintReadInOrder(const char* what, const PairedSamples& reads) {
  const double ratio = reads.second.Median() / reads.first.Median();
  std::printf("   %-26s %10.2f %10.2f %8.3f   %s\n", what, reads.first.Median(),
              reads.second.Median(), ratio, Verdict(ratio <= ReadInOrderTarget));
}

}  // namespace

void ReadInOrderBench(TMain& main, const SeededList& list, const SeededList& sameNames,
                      const SeededList& halfOfSameNames, int rounds) {
  const PairedSamples named = MeasureReadInOrder(main, list, rounds);
  const PairedSamples alike = MeasureReadInOrder(main, sameNames, rounds);
  const PairedSamples halfGone = MeasureHalfGone(main, sameNames, halfOfSameNames, rounds);
  std::printf("11. Read in this order of %d channels, until painted, against Read of the same\n",
              list.Count());
  std::printf("    list in the same run (ms, medians of %d in turns; target <= %.2f x)\n\n",
              rounds, ReadInOrderTarget);
  std::printf("   %-26s %10s %10s %8s\n", "", "Read", "in order", "ratio");
  PrintReadInOrder("names of their own", named);
  PrintReadInOrder("every name \"Channel\"", alike);
  PrintReadInOrder("the same, half of it gone", halfGone);
  std::printf("\n");
}

}  // namespace bench
