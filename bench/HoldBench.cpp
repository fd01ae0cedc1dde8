/*
 * Measures how closely the main window's held down button keeps its repeat rhythm. MeasureHold
 * reads the list, presses the button by message and runs its own message loop, noting the time
 * whenever the selected row changes. PrintHold compares the last move with the time the rhythm
 * predicts and prints the verdict. The list needs more rows than there are moves, and the figures
 * need at least three moves: two for the first delay and a third for a repeat interval.
 */
#include "bench/InProcessWindow.h"
#include "bench/Measurements.h"
#include "gui/Application.h"
#include "ui/Unit1.h"

#include <cstdio>
#include <stdexcept>

namespace bench {
namespace {

// The rhythm of a held arrow button, as the main window promises it.
const double FirstRepeatDelay = 200.0;
const double RepeatInterval = 30.0;
const double HoldTargetPercent = 5.0;

// Times are in ms, lastMove and expected counted from the press. ticks holds the gaps from the
// third move on, so the longer first delay does not distort their mean.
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
  // Counts changes of the selection, not rows passed: a jump of two rows adds one time. The check
  // of row against moves after the loop rejects such a run.
  const auto noteMove = [&] {
    const int now = main.CHlist.SelectedRow();
    if (now != row) {
      moveTimes.push_back(NowMs());
      row = now;
    }
  };
  const double press = NowMs();
  SendMessageA(main.downB.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  // The press is handled inside SendMessageA, so a move it makes is noted before the loop starts.
  noteMove();
  const auto holding = [&] {
    return static_cast<int>(moveTimes.size()) < moves && NowMs() - press < 10000.0;
  };
  while (holding()) {
    // The 100 ms timeout lets the 10 s limit be checked even when no message arrives.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    MSG message;
    // holding() is asked before each message, so none is taken from the queue once the last move
    // is noted.
    while (holding() && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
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
  // The first move is due at the press, the second after 200 ms and the rest 30 ms apart: 10 moves
  // give 200 + 8 x 30 = 440 ms.
  figures.expected = FirstRepeatDelay + (moves - 2) * RepeatInterval;
  figures.firstDelay = moveTimes[1] - moveTimes[0];
  for (std::size_t move = 2; move < moveTimes.size(); ++move) {
    figures.ticks.values.push_back(moveTimes[move] - moveTimes[move - 1]);
  }
  return figures;
}

void PrintHold(const HoldFigures& f, int channels) {
  // Signed, and too early misses the target as too late does: 451 ms against 440 is +2.5 %, within
  // 5 %.
  const double deviation = (f.lastMove - f.expected) / f.expected * 100.0;
  std::printf("4. Down button held from row 0 of %d rows for %d moves, in real time\n", channels,
              f.moves);
  std::printf("   (ms from the press; the button moves at once, after %.0f ms, then every %.0f ms;\n",
              FirstRepeatDelay, RepeatInterval);
  std::printf("   target within %.0f%% of the rhythm)\n\n", HoldTargetPercent);
  std::printf("   move %d at %10.2f\n", f.moves, f.lastMove);
  std::printf("   rhythm     %10.2f   (%.0f + %d x %.0f)\n", f.expected, FirstRepeatDelay,
              f.moves - 2, RepeatInterval);
  std::printf("   deviation  %+9.2f%%   %s\n", deviation,
              Verdict(deviation >= -HoldTargetPercent && deviation <= HoldTargetPercent));
  std::printf("   first repeat after %.2f (expected %.0f)\n", f.firstDelay, FirstRepeatDelay);
  std::printf("   repeat interval mean %.3f, min %.3f, max %.3f over %d ticks (expected %.0f)\n\n",
              f.ticks.Mean(), f.ticks.Min(), f.ticks.Max(),
              static_cast<int>(f.ticks.values.size()), RepeatInterval);
}

}  // namespace

void HoldBench(TMain& main, const SeededList& list, int moves) {
  PrintHold(MeasureHold(main, list, moves), list.Count());
}

}  // namespace bench
