#pragma once

#include <string>
#include <vector>

namespace channels {

// The name as a line of the copied list shows it: a tab, CR or LF in it would end its column
// or its line, so each is a blank there.
std::string OneLineName(const std::string& name);

// The name each line of a pasted list gives, in line order. Lines end with CR LF, LF or CR;
// lines that hold nothing or only blanks give none. A line is read as the copied list writes
// it, number, tab, name, with more columns after another tab left aside; or as number,
// semicolon, name, with more fields after another semicolon left aside; the number is a run
// of decimal digits, which blanks may surround. Any other line is a name as a whole. Every
// other byte, a NUL too, is a byte of the name.
std::vector<std::string> PastedNames(const std::string& text);

}  // namespace channels
