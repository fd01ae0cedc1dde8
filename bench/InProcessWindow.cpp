/*
 * Fills the bench's own main window through its path box and Read handler, and checks the
 * resulting row count.
 */
#include "bench/InProcessWindow.h"

#include "ui/Unit1.h"

#include <stdexcept>

namespace bench {

void ExpectRows(const TMain& main, int rows) {
  if (main.CHlist.RowCount() != rows) {
    throw std::runtime_error("The list shows " + std::to_string(main.CHlist.RowCount()) +
                             " rows, not " + std::to_string(rows));
  }
}

void ReadInto(TMain& main, const SeededList& list) {
  main.Reg.SetText(list.Path());
  main.ReadBClick();
  // Paints the invalid part at once, before the remaining messages are pumped.
  UpdateWindow(main.CHlist.Handle());
  winetest::PumpMessages();
  ExpectRows(main, list.Count());
}

}  // namespace bench
