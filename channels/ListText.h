#pragma once

#include "channels/ChannelTable.h"

#include <string>
#include <vector>

namespace channels {

// The list as text, one format written by Copy list and read back by Paste order, as editors
// and spreadsheets copy text.
//
// A blank is a space, a no-break space (0xA0 in the code page), a tab, a CR or an LF. The
// copied list writes each tab, CR and LF in a name as a space (a CR LF as two), so a name that
// holds one matches its line loosely, and a line of blanks alone names nothing.
bool IsBlank(char c);

// The number, a tab and the name of each row, each line ended by CR LF; each channel keeps
// one line. A name that begins with a double quote is written in double quotes, its quotes
// doubled, as a spreadsheet writes such a cell, so that it reads back as it is.
std::string ListText(const ChannelTable& table);

// The name each line of a pasted list gives, in line order. Lines end with CR LF, LF or CR.
// A byte order mark is the clipboard's to leave out, as it knows which kind of text it held.
//
// A line that holds a tab outside a quoted cell has fields between its tabs, as a spreadsheet
// copies its cells; one without has them between its semicolons, as other channel editors
// write their lists. A field that begins with a double quote and whose closing quote, the
// next single one, ends the field (the separator, a line end or the end of the text follows)
// is a quoted cell: a doubled quote inside it is one quote of its content, and it may hold
// tabs, semicolons and line breaks. In any other field, one whose quote is never closed or is
// followed by more of the field, every quote is a plain character. When the line has more
// than one field and the first is empty, blank or a number (decimal digits, blanks around
// them allowed), the name is the second field, else the first; further fields are left
// aside. A line whose every field is empty or blank names nothing. Every other byte, a NUL
// too, is a byte of the name.
std::vector<std::string> PastedNames(const std::string& text);

// What is left of a name for the loose match: the name without the blanks at either end, each
// tab, CR and LF in it a space, as the copied list writes it.
std::string LooseName(const std::string& name);

}  // namespace channels
