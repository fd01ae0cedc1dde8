/*
 * Times reading and saving of seeded lists through the store against bare registry calls on the
 * same path, then prints a row per list with the ratios of the medians. The reads come first,
 * because they fill the store's table and the bare copy that the saves then write back.
 */
#include "bench/BareRegistry.h"
#include "bench/Measurements.h"
#include "bench/StoreUnderBench.h"

#include <cstdio>

namespace bench {
namespace {

const double StoreTarget = 1.10;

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
  StoreUnderBench store(list);
  std::vector<BareChannel> bare;
  figures.read.Measure(repetitions, [&] { store.Read(); }, [&] { bare = BareRead(list.Path()); });
  // Checked outside the timed calls and before the saves, so that a list read wrongly stops the
  // bench instead of being written back.
  store.CheckRead();
  figures.save.Measure(repetitions, [&] { store.Save(); }, [&] { BareSave(list.Path(), bare); });
  return figures;
}

void PrintStoreTable(const std::vector<StoreFigures>& all) {
  std::printf("1. Read and save through the store and through bare registry calls\n");
  std::printf("   (the bare read asks for each value with one query into a buffer that fits;\n");
  std::printf("   median of the repetitions, ms; target store/bare <= %.2f)\n\n", StoreTarget);
  std::printf("   %8s %5s | %10s %10s %7s %-6s | %10s %10s %7s %-6s\n", "channels", "reps",
              "read store", "read bare", "ratio", "", "save store", "save bare", "ratio", "");
  for (const StoreFigures& f : all) {
    // Above 1 the store is slower: 10.5 ms against 10.0 gives 1.050 and meets the target, 12.0
    // gives 1.200 and misses it.
    const double readRatio = f.read.first.Median() / f.read.second.Median();
    const double saveRatio = f.save.first.Median() / f.save.second.Median();
    std::printf("   %8d %5d | %10.2f %10.2f %7.3f %-6s | %10.2f %10.2f %7.3f %-6s\n", f.channels,
                f.repetitions, f.read.first.Median(), f.read.second.Median(), readRatio,
                Verdict(readRatio <= StoreTarget), f.save.first.Median(), f.save.second.Median(),
                saveRatio, Verdict(saveRatio <= StoreTarget));
  }
  std::printf("\n");
}

}  // namespace

double StoreBench(const std::vector<StoreSize>& sizes) {
  std::vector<StoreFigures> all;
  for (const StoreSize& size : sizes) {
    all.push_back(MeasureStore(*size.list, size.repetitions));
  }
  PrintStoreTable(all);
  // The sizes must hold at least one entry: back() on an empty vector is undefined.
  return all.back().read.second.Median();
}

}  // namespace bench
