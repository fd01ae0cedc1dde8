#pragma once

#include <windows.h>

#include <string>

namespace gui {

// Puts the text on the clipboard, in place of what it held: as text in the system code page
// and as Unicode text, so that every program can paste it. Throws when the clipboard cannot
// be had.
void PutOnClipboard(HWND owner, const std::string& text);

}  // namespace gui
