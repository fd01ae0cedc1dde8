#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace gui {

// Puts the text on the clipboard, in place of what it held: as text in the system code page
// and as Unicode text, so that every program can paste it. Throws when the clipboard cannot
// be had.
void PutOnClipboard(HWND owner, const std::string& text);

// The text on the clipboard in the system code page, up to its first NUL: its Unicode text,
// converted as the system converts names, where it has one, or else its text; none when it
// holds no text. Throws when the clipboard cannot be had.
std::optional<std::string> TextOnClipboard(HWND owner);

}  // namespace gui
