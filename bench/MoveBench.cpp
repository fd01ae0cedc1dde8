#include "bench/InProcessWindow.h"
#include "bench/Measurements.h"
#include "ui/Unit1.h"

#include <cstdio>
#include <stdexcept>

namespace bench {
namespace {

const double MoveTargetMs = 1.0;

struct MoveFigures {
  int rows = 0;
  int row = 0;
  Samples move;
  Samples moveAndPaint;
};

// Moves the channel in the middle of the list, alternately down and up, so that it stays
// around the same row. The list paints after every move, as it would between a user's
// clicks. The first two channels change places first: every second move would otherwise
// bring the list back to what was read, and Save would switch off and on with every move,
// which a user's reordering seldom does.
MoveFigures MeasureMoves(TMain& main, const SeededList& list, int moves) {
  ReadInto(main, list);
  MoveFigures figures;
  figures.rows = main.CHlist.RowCount();
  figures.row = figures.rows / 2;
  main.CHlist.SelectRow(0);
  main.MoveChannelDown();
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

void PrintMoves(const std::vector<MoveFigures>& all) {
  std::printf("3. One move of the selected channel in the main window, alternately down and up\n");
  std::printf("   (ms per move; target < %.0f ms, the same for any length of list)\n\n",
              MoveTargetMs);
  std::printf("   %6s %6s %6s | %8s %-6s %8s %-6s | %12s %11s\n", "rows", "row", "moves", "mean",
              "", "max", "", "mean + paint", "max + paint");
  for (const MoveFigures& f : all) {
    std::printf("   %6d %6d %6d | %8.4f %-6s %8.4f %-6s | %12.4f %11.4f\n", f.rows, f.row,
                static_cast<int>(f.move.values.size()), f.move.Mean(),
                Verdict(f.move.Mean() < MoveTargetMs), f.move.Max(),
                Verdict(f.move.Max() < MoveTargetMs), f.moveAndPaint.Mean(),
                f.moveAndPaint.Max());
  }
  std::printf("   from %d to %d rows: mean move x %.2f\n\n", all.front().rows, all.back().rows,
              all.back().move.Mean() / all.front().move.Mean());
}

}  // namespace

void MoveBench(TMain& main, const SeededList& small, const SeededList& large, int moves) {
  const MoveFigures largeMoves = MeasureMoves(main, large, moves);
  const MoveFigures smallMoves = MeasureMoves(main, small, moves);
  PrintMoves({smallMoves, largeMoves});
}

}  // namespace bench
