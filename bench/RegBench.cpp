#include "bench/Measurements.h"
#include "bench/StoreUnderBench.h"

#include <cstdio>
#include <stdexcept>

namespace bench {
namespace {

struct RegFigures {
  int channels = 0;
  PairedSamples read;  // store, reg query
  PairedSamples save;  // store, reg import
  Samples regAlone;
};

// Wine's reg.exe with the arguments, until it ends. What it prints goes nowhere: the store
// shows nothing either.
void RunReg(const std::string& arguments) {
  RunQuietly("reg.exe " + arguments);
}

// The store against reg.exe on the same key: reading every channel against a query of the
// whole key, saving the list against importing it from a .reg file over the same keys.
RegFigures MeasureReg(const SeededList& list, const std::string& regFile, int repetitions) {
  WriteRegFile(regFile, list);
  const std::string key = Quoted("HKLM\\" + list.Path());
  RegFigures figures;
  figures.channels = list.Count();
  StoreUnderBench store(list);
  figures.read.Measure(repetitions, [&] { store.Read(); },
                       [&] { RunReg("query " + key + " /s"); });
  store.CheckRead();
  const std::string importList = "import " + Quoted(regFile);
  figures.save.Measure(repetitions, [&] { store.Save(); }, [&] { RunReg(importList); });
  // Both write the list as it is; a name changed first shows that the import wrote at all.
  const std::string lastKey = list.Path() + "\\" + std::to_string(list.Count() - 1);
  winetest::WriteValue(lastKey, ChannelNameName, REG_SZ, std::string("changed", 8));
  RunReg(importList);
  if (winetest::ReadValue(lastKey, ChannelNameName) != list.stations.names.back() + '\0') {
    throw std::runtime_error("reg.exe import did not write the list");
  }
  for (int round = 0; round < repetitions; ++round) {
    figures.regAlone.values.push_back(
        TimeMs([&] { RunReg("query " + key + " /v " + Quoted(ChannelRangeName)); }));
  }
  return figures;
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

}  // namespace

void RegBench(const SeededList& list, const std::string& regFile, int repetitions) {
  PrintReg(MeasureReg(list, regFile, repetitions));
}

}  // namespace bench
