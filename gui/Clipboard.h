#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace gui {

// The clipboard can be had unless another program holds it open for longer than a quarter
// of a second; then the functions below throw "Cannot open the clipboard".

// Puts the text on the clipboard, in place of what it held: as text in the system code page
// and as Unicode text, so that every program can paste it.
void PutOnClipboard(HWND owner, const std::string& text);

// The text on the clipboard in the system code page, up to its first NUL, as the program that
// put it there put it: Unicode text without a byte order mark (U+FEFF) at its start, converted
// as the system converts names, or text in the code page without the UTF-8 mark (EF BB BF) at
// its start; none when it holds no text.
std::optional<std::string> TextOnClipboard(HWND owner);

}  // namespace gui
