#pragma once

#include "channels/ChannelTable.h"

#include <string>
#include <vector>

namespace channels {

// The list as text, one format written by Copy list and read back by Paste order, as editors
// and spreadsheets copy text.
//
// A blank is a space, a no-break space (0xA0 in the code page), a tab, a CR or an LF. The
// copied list writes a tab, CR or LF in a name as a space, so a name that holds one matches
// its line loosely, and a line of blanks alone names nothing.

// The number, a tab and the name of each row, each line ended by CR LF; each channel keeps
// one line. A name that begins with a double quote is written in double quotes, its quotes
// doubled, as a spreadsheet writes such a cell, so that it reads back as it is.
std::string ListText(const ChannelTable& table);

// The name each line of a pasted list gives, in line order. Lines end with CR LF, LF or CR;
// the UTF-8 byte order mark at the start of the text (the bytes EF BB BF) is none of its
// first line.
//
// A line that holds a tab has fields between its tabs, as a spreadsheet copies its cells;
// one without a tab has them between its semicolons, as other channel editors write their
// lists. A field that begins with a double quote ends at the next single one, a doubled quote
// inside it being one quote of its content, so it may hold tabs, semicolons and line breaks,
// and whatever follows its closing quote up to the next separator is added to it; one whose
// quote is never closed is read as plain text, its quote included. When the line has more
// than one field and the first is empty, blank or a number (decimal digits, blanks around
// them allowed), the name is the second field, else the first; further fields are left
// aside. A line whose every field is empty or blank names nothing. Every other byte, a NUL
// too, is a byte of the name.
std::vector<std::string> PastedNames(const std::string& text);

// What is left of a name for the loose match: the name without the blanks at either end, a
// tab, CR or LF in it a space as the copied list writes it.
std::string LooseName(const std::string& name);

}  // namespace channels
