/*
 * Checks the search for a row by part of its name, forwards and backwards from the selected row.
 * The search goes round the ends of the list, tries the selected row last and gives -1 when
 * nothing matches. Upper and lower case are made equal by the function passed in, here one for
 * ASCII.
 */
#include "channels/FindName.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using channels::FindDirection;
using channels::FindName;

using test_support::AsciiLowerCase;

// The cases below depend on these positions: "sport" is in rows 2, 4 and 6, "art" in row 3 only,
// and "ARD" and "3sat" stand at the two ends.
const std::vector<std::string> Names = {"ARD", "ZDF", "Sport 1", "arte", "Eurosport",
                                        "KiKA", "sport1+", "3sat"};

TEST(FindNameTest, FindsTheNearestRowInTheDirectionGoingRoundTheEnds) {
  const FindDirection next = FindDirection::Next;
  const FindDirection previous = FindDirection::Previous;
  struct Case {
    const char* what;
    int selected;
    FindDirection direction;
    const char* text;
    int found;
  };
  // From row 6 forwards, "sport" is looked for in rows 7, 0 and 1 before row 2 has it. A selected
  // row of 8 is past the last row, 7, and the search then begins at row 0.
  const Case cases[] = {
      {"after the selected row", 2, next, "sport", 4},
      {"skips the rows that differ", 4, next, "sport", 6},
      {"round past the end", 6, next, "sport", 2},
      {"before the selected row", 6, previous, "sport", 4},
      {"round past the start", 2, previous, "sport", 6},
      {"no row selected: from the first row", -1, next, "sport", 2},
      {"no row selected: from the last row", -1, previous, "sport", 6},
      {"a row the list does not have", 8, next, "ard", 0},
      {"case ignored both ways", 5, next, "ARTE", 3},
      {"case of the name ignored", 1, next, "kika", 5},
      {"the first row, round past the end", 7, next, "ARD", 0},
      {"the last row, round past the start", 0, previous, "SAT", 7},
      {"the selected row only after all others", 3, next, "art", 3},
      {"the selected row only, backwards too", 3, previous, "art", 3},
      {"the whole name", 0, next, "Eurosport", 4},
      {"found nowhere", 0, next, "sports", -1},
      {"found nowhere, backwards", 0, previous, "zdf2", -1},
      {"an empty text finds nothing", 0, next, "", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.found, FindName(Names, c.selected, c.direction, c.text, AsciiLowerCase));
  }
}

TEST(FindNameTest, AnEmptyListHasNoRowToFind) {
  for (const FindDirection direction : {FindDirection::Next, FindDirection::Previous}) {
    EXPECT_EQ(-1, FindName({}, -1, direction, "a", AsciiLowerCase));
  }
}

// Every row once: with one row matching, each start finds it, from before and after it.
TEST(FindNameTest, EveryStartReachesTheOneMatchingRow) {
  const std::vector<std::string> names = {"a", "b", "c", "MATCH", "d", "e"};
  for (const FindDirection direction : {FindDirection::Next, FindDirection::Previous}) {
    // Begins at -1, no row selected, and includes row 3 itself, which is found only after going
    // round. Without the cast, -1 would be compared as a huge unsigned number and the loop would
    // not run at all.
    for (int selected = -1; selected < static_cast<int>(names.size()); ++selected) {
      SCOPED_TRACE(selected);
      EXPECT_EQ(3, FindName(names, selected, direction, "match", AsciiLowerCase));
    }
  }
}

}  // namespace
