/*
 * Times how long the bench's own main window takes from Read to a painted list, and sets the
 * median against a bare read time passed in by the caller. MeasureListShown empties the list
 * before each round and times only the read and the paint.
 */
#include "bench/InProcessWindow.h"
#include "bench/Measurements.h"
#include "ui/Unit1.h"

#include <cstdio>

namespace bench {
namespace {

const double ListShownTarget = 1.5;

// From an empty list, as the first Read after start finds it, to every row in the list and
// the list painted.
Samples MeasureListShown(TMain& main, const SeededList& list, int repetitions) {
  main.Reg.SetText(list.Path());
  HWND handle = main.CHlist.Handle();
  Samples shown;
  for (int round = 0; round < repetitions; ++round) {
    main.CHlist.SetRowCount(0);
    // The emptied list is painted and the queue drained before the clock starts, so that work is
    // not counted in the sample.
    UpdateWindow(handle);
    winetest::PumpMessages();
    shown.values.push_back(TimeMs([&] {
      main.ReadBClick();
      UpdateWindow(handle);
      winetest::PumpMessages();
    }));
    // Checked outside the timed part; a wrong row count throws and ends the measurement.
    ExpectRows(main, list.Count());
  }
  return shown;
}

}  // namespace

void ListShownBench(TMain& main, const SeededList& list, double bareRead, int repetitions) {
  const Samples shown = MeasureListShown(main, list, repetitions);
  // bareRead must be in ms and above zero: 12 ms shown against 10 gives 1.2, within the target of
  // 1.5.
  const double ratio = shown.Median() / bareRead;
  std::printf("2. %d rows shown in the main window of the bench: Read pressed until the list is\n",
              list.Count());
  std::printf("   painted (from an empty list; ms; target <= %.1f x the bare read of 1.)\n\n",
              ListShownTarget);
  std::printf("   list shown %10.2f   median of %d (min %.2f, max %.2f)\n", shown.Median(),
              static_cast<int>(shown.values.size()), shown.Min(), shown.Max());
  std::printf("   bare read  %10.2f\n", bareRead);
  std::printf("   ratio      %10.3f   %s\n\n", ratio, Verdict(ratio <= ListShownTarget));
}

}  // namespace bench
