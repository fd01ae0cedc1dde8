// Prints what the watch of the channel list costs on the tuner key of 10,000 channels: arming
// it (open the key, an event, one RegNotifyChangeKeyValue) and asking it, and the store's Read
// and Save with the watch kept as the main window keeps it, against the same commands without
// it. The figures are for reading: the exit code says only whether the bench could run.

#include "bench/Harness.h"
#include "bench/StoreUnderBench.h"
#include "channels/ListWatch.h"
#include "registry/Win32KeyWatch.h"
#include "registry/Win32Registry.h"

#include <cstdio>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

using bench::Samples;
using bench::TimeMs;

const int Channels = 10000;
const int Askings = 500;
const int Rounds = 21;

void PrintSpread(const char* what, const Samples& samples) {
  std::printf("   %-44s %8.4f %8.4f %8.4f %8.4f\n", what, samples.Median(), samples.Mean(),
              samples.Min(), samples.Max());
}

void PrintAgainst(const char* what, const bench::PairedSamples& pair) {
  const double without = pair.first.Median();
  const double with = pair.second.Median();
  std::printf("   %-6s %10.2f %10.2f %+9.2f %8.4f\n", what, without, with, with - without,
              with / without);
}

int Run() {
  const bench::SeededList list(Channels);
  const std::string& path = list.Path();
  bench::StoreUnderBench store(list);
  registry::Win32KeyWatch watch;
  channels::ListWatch lists(watch, registry::LocalMachine());
  // As the editor arms it before a Read and before a Save, and takes it once they are through.
  const auto watching = [&](bool watched) {
    if (!watched) {
      throw std::runtime_error("The watch could not be armed on " + path);
    }
  };
  const auto read = [&](const std::function<void()>& reading) {
    channels::ListWatch::Armed armed = lists.BeforeRead(path);
    reading();
    watching(lists.ReadAt(std::move(armed)));
  };
  const auto save = [&](const std::function<void()>& saving) {
    channels::ListWatch::Armed armed = lists.BeforeSave(path);
    saving();
    watching(lists.WrittenAt(std::move(armed)));
  };
  const auto arm = [&] { read([] {}); };

  Samples arming;
  Samples asking;
  for (int round = 0; round < Askings; ++round) {
    arming.values.push_back(TimeMs(arm));
  }
  for (int round = 0; round < Askings; ++round) {
    asking.values.push_back(TimeMs([&] { lists.ChangedSince(path); }));
  }

  // With the watch: Read, then arm; ask before Save, save with the watch armed, arm again.
  bench::PairedSamples reads;
  reads.Collect(
      Rounds,
      [&] {
        lists.Forget();
        return TimeMs([&] { store.Read(); });
      },
      [&] { return TimeMs([&] { read([&] { store.Read(); }); }); });
  store.CheckRead();
  bench::PairedSamples saves;
  saves.Collect(
      Rounds,
      [&] {
        lists.Forget();
        return TimeMs([&] { store.Save(); });
      },
      [&] {
        arm();
        return TimeMs([&] {
          lists.ChangedSince(path);
          save([&] { store.Save(); });
        });
      });

  std::printf("Watch of the channel list: %d channels, times in ms, measured with "
              "QueryPerformanceCounter\n\n",
              Channels);
  std::printf("1. Arming and asking, each %d times\n\n", Askings);
  std::printf("   %-44s %8s %8s %8s %8s\n", "", "median", "mean", "min", "max");
  PrintSpread("arm (open, event, RegNotifyChangeKeyValue)", arming);
  PrintSpread("ask (a wait of no time, a query of the key)", asking);
  std::printf("\n2. The store's Read and Save without the watch and with it, in turns\n");
  std::printf("   (with it: arm, Read, take it; ask, arm, Save, take it; median of %d;\n",
              Rounds);
  std::printf("   target: none, the ratio multiplies the end-to-end figures of corvane_bench)\n\n");
  std::printf("   %-6s %10s %10s %9s %8s\n", "", "without", "with", "added", "ratio");
  PrintAgainst("read", reads);
  PrintAgainst("save", saves);
  std::printf("\n   arming is %.4f %% of the Read without the watch\n",
              100.0 * arming.Median() / reads.first.Median());
  return 0;
}

}  // namespace

int main() {
  try {
    return Run();
  } catch (const std::exception& failure) {
    std::fflush(stdout);
    std::fprintf(stderr, "watch_bench: %s\n", failure.what());
    return 1;
  }
}
