#pragma once

#include "channels/ChannelTable.h"

#include <string>
#include <vector>

namespace channels {

// The list as text, one format written by Copy list and read back by Paste order.
//
// A blank is a space, a tab, a CR or an LF: the copied list writes a tab, CR or LF in a name
// as a space, so a name that holds one matches its line loosely, and a line of blanks alone
// names nothing.

// The number, a tab and the name of each row, each line ended by CR LF; each channel keeps
// one line.
std::string ListText(const ChannelTable& table);

// The name each line of a pasted list gives, in line order. Lines end with CR LF, LF or CR;
// lines that hold nothing or only blanks give none. A line is read as the copied list writes
// it, number, tab, name, with more columns after another tab left aside; or as number,
// semicolon, name, with more fields after another semicolon left aside; the number is a run
// of decimal digits, which spaces may surround. Any other line is a name as a whole. Every
// other byte, a NUL too, is a byte of the name.
std::vector<std::string> PastedNames(const std::string& text);

// What is left of a name for the loose match: the name without the blanks at either end, a
// tab, CR or LF in it a space as the copied list writes it.
std::string LooseName(const std::string& name);

}  // namespace channels
