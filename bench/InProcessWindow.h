#pragma once

#include "bench/Harness.h"

class TMain;

namespace bench {

// Throws unless the main window's list holds this many rows.
void ExpectRows(const TMain& main, int rows);

// Reads the list into the main window of this process and lets the list paint.
void ReadInto(TMain& main, const SeededList& list);

}  // namespace bench
