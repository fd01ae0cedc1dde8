#include "bench/InProcessWindow.h"
#include "bench/Measurements.h"
#include "channels/ChannelTable.h"
#include "ui/Unit1.h"

#include <commctrl.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace bench {
namespace {

// Dimmed rows cost nothing a user could notice while scrolling.
const double DimmedPageTarget = 1.05;
// Pages painted for one sample, so that a sample is well above the clock's resolution.
const int PagesPerSample = 20;

// The list's channels with the one flags digit: every channel listed, or none.
winetest::StationList WithFlagsDigit(const winetest::StationList& stations, char digit) {
  winetest::StationList changed = stations;
  for (std::string& data : changed.data) {
    data[channels::FlagsOffset] = digit;
  }
  return changed;
}

// The list read with the flags digit, then scrolled a page at a time from its top, each page
// painted as it comes into view: the time of one page.
double TimePagePainted(TMain& main, const SeededList& list, char digit) {
  list.key.SeedChannels(WithFlagsDigit(list.stations, digit));
  ReadInto(main, list);
  const bool dimmed = digit == '0';
  if (main.Editor().IsRowUnlisted(0) != dimmed) {
    throw std::runtime_error("The list's rows are not as the flags digit says");
  }
  HWND handle = main.CHlist.Handle();
  RECT row = {LVIR_BOUNDS, 0, 0, 0};
  SendMessageA(handle, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
  const auto rowsInView = static_cast<int>(SendMessageA(handle, LVM_GETCOUNTPERPAGE, 0, 0));
  const int page = rowsInView * (row.bottom - row.top);
  if (rowsInView * (PagesPerSample + 1) > list.Count()) {
    throw std::runtime_error("The list is too short for the pages the bench scrolls");
  }
  const double time = TimeMs([&] {
    for (int turn = 0; turn < PagesPerSample; ++turn) {
      SendMessageA(handle, LVM_SCROLL, 0, page);
      UpdateWindow(handle);
    }
  });
  if (main.CHlist.TopRow() != rowsInView * PagesPerSample) {
    throw std::runtime_error("The list did not scroll a page at a time");
  }
  return time / PagesPerSample;
}

}  // namespace

void DimmedRowsBench(TMain& main, const SeededList& list, int rounds) {
  PairedSamples pages;
  pages.Collect(
      rounds, [&] { return TimePagePainted(main, list, '1'); },
      [&] { return TimePagePainted(main, list, '0'); });
  list.key.SeedChannels(list.stations);
  ReadInto(main, list);

  const double ratio = pages.second.Median() / pages.first.Median();
  std::printf("10. A page of rows painted as the list of %d channels scrolls a page at a time\n",
              list.Count());
  std::printf("   (ms a page, median of %d samples of %d pages; target: dimmed <= %.2f x)\n\n",
              static_cast<int>(pages.first.values.size()), PagesPerSample, DimmedPageTarget);
  std::printf("   every row listed        %8.3f   (min %.3f, max %.3f)\n", pages.first.Median(),
              pages.first.Min(), pages.first.Max());
  std::printf("   every row dimmed        %8.3f   (min %.3f, max %.3f)\n", pages.second.Median(),
              pages.second.Min(), pages.second.Max());
  std::printf("   dimmed / listed         %8.3f   %s\n\n", ratio,
              Verdict(ratio <= DimmedPageTarget));
}

}  // namespace bench
