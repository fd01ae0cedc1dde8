#include "bench/InProcessWindow.h"
#include "bench/Measurements.h"
#include "channels/FindName.h"
#include "gui/Clipboard.h"
#include "gui/LocaleCase.h"
#include "ui/Unit1.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {
namespace {

const double MoveToTargetMs = 50.0;
const double SortTargetMs = 50.0;
const double FlagsTargetMs = 50.0;
const double CopyTargetMs = 100.0;
const double FindTargetMs = 10.0;
const double PasteTargetMs = 100.0;

// Times a command on the list until the list is painted, then takes it back, round after
// round: each round starts from the list as read.
Samples TimeUntilPainted(TMain& main, int rounds, const std::function<void()>& command) {
  HWND list = main.CHlist.Handle();
  Samples samples;
  for (int round = 0; round < rounds; ++round) {
    UpdateWindow(list);
    samples.values.push_back(TimeMs([&] {
      command();
      UpdateWindow(list);
    }));
    winetest::PumpMessages();
    main.Session().Undo();
    UpdateWindow(list);
    winetest::PumpMessages();
  }
  return samples;
}

// The worst find: a text that no name holds, so that every name is folded and looked through;
// the names are gathered from the rows first, as a find in the window gathers them.
Samples TimeFindingNowhere(const TMain& main, int rounds) {
  Samples samples;
  for (int round = 0; round < rounds; ++round) {
    int found = 0;
    samples.values.push_back(TimeMs([&] {
      found = channels::FindName(main.Editor().RowNames(), 0, channels::FindDirection::Next,
                                 "\xC4rzte", gui::LowerCaseInLocale);
    }));
    if (found != -1) {
      throw std::runtime_error("A name of the bench's list holds the text looked for");
    }
  }
  return samples;
}

// The list's names are in the order of their numbers, which is their sorted order: the sort
// is timed on the list read with its names shuffled, and the list is seeded as it was after.
Samples TimeSortOfShuffled(TMain& main, const SeededList& list, int rounds) {
  winetest::StationList shuffled = list.stations;
  std::shuffle(shuffled.names.begin(), shuffled.names.end(), std::mt19937(1));
  list.key.SeedChannels(shuffled);
  ReadInto(main, list);
  main.CHlist.SelectRow(0);
  const Samples sort = TimeUntilPainted(main, rounds, [&] { main.Session().SortByName(); });
  list.key.SeedChannels(list.stations);
  ReadInto(main, list);
  return sort;
}

// The list copied as text with its lines in the reverse order, pasted back: every line names a
// channel, and every channel moves.
Samples TimePasteOfReversed(TMain& main, int rounds) {
  const std::string copied = main.Editor().ListText();
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < copied.size();) {
    const std::size_t end = copied.find("\r\n", start);
    lines.push_back(copied.substr(start, end + 2 - start));
    start = end + 2;
  }
  std::string reversed;
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
    reversed += *line;
  }
  gui::PutOnClipboard(main.Handle(), reversed);
  const std::string lastName = main.Editor().RowEntry(main.Editor().RowCount() - 1).Name;
  const Samples paste = TimeUntilPainted(main, rounds, [&] {
    main.Session().PasteOrder();
    if (main.Editor().RowEntry(0).Name != lastName) {
      throw std::runtime_error("The pasted order did not put the last channel first");
    }
  });
  return paste;
}

void PrintFigure(const char* what, const Samples& samples, double target) {
  std::printf("   %-34s %9.2f   median of %d (min %.2f, max %.2f)   target < %.0f   %s\n", what,
              samples.Median(), static_cast<int>(samples.values.size()), samples.Min(),
              samples.Max(), target, Verdict(samples.Median() < target));
}

}  // namespace

void LongListBench(TMain& main, const SeededList& list, int rounds) {
  ReadInto(main, list);
  const int last = list.Count() - 1;
  const int from = last * 9 / 10;

  main.CHlist.SelectRow(from);
  const Samples moveTo = TimeUntilPainted(main, rounds, [&] { main.Session().MoveToChosen(10); });
  if (main.CHlist.SelectedRow() != from) {
    throw std::runtime_error("Undo did not bring the channel back to its row");
  }
  // The typical use: every channel from the selected one down unlisted, here the whole list.
  main.CHlist.SelectRow(0);
  const Samples flags = TimeUntilPainted(main, rounds, [&] {
    main.Session().FlagsChosen({channels::FlagChoice::Keep, channels::FlagChoice::Clear});
    if (!main.Editor().IsRowUnlisted(1)) {
      throw std::runtime_error("The flags from here down left channel 1 listed");
    }
  });
  const Samples sort = TimeSortOfShuffled(main, list, rounds);
  Samples copy;
  for (int round = 0; round < rounds; ++round) {
    copy.values.push_back(TimeMs([&] { main.Session().CopyList(); }));
  }
  const Samples find = TimeFindingNowhere(main, rounds);
  const Samples paste = TimePasteOfReversed(main, rounds);

  std::printf("9. The long jobs on a list of %d channels in the main window of the bench\n",
              list.Count());
  std::printf("   (ms; the command from its start until the list is painted)\n\n");
  PrintFigure(("move from row " + std::to_string(from) + " to number 10").c_str(), moveTo,
              MoveToTargetMs);
  PrintFigure("sort the shuffled list by name", sort, SortTargetMs);
  PrintFigure("flags from row 0 down: not listed", flags, FlagsTargetMs);
  PrintFigure("copy the list to the clipboard", copy, CopyTargetMs);
  PrintFigure("find a text no name holds", find, FindTargetMs);
  PrintFigure("paste the list's lines reversed", paste, PasteTargetMs);
  std::printf("\n");
}

}  // namespace bench
