#pragma once

#include <windows.h>

#include <string>

namespace gui {

// What a screen reader is told of a control beyond what the system tells of it: a name of its
// own (none: the system's), and whether its items (a list's rows) have descriptions, which
// the control gives when asked with ItemDescriptionMessage.
struct AccessibleTexts {
  std::string name;
  bool describesItems = false;
};

// Answers the accessibility interface's query for a control's client area (WM_GETOBJECT)
// with the control's standard accessible object, under another name or with descriptions of
// its items. A screen reader then reads everything else as for any control of its kind,
// while the control's window text, and with it what the control draws and which key it
// answers to, stays as it is.
//
// Returns false, leaving the query to the control, when the query asks for another part of
// the control or the system's accessibility libraries cannot be loaded. They are loaded
// when first asked for, so the program imports nothing of them and starts without them.
bool AnswerAccessibleQuery(HWND control, WPARAM wParam, LPARAM lParam,
                           const AccessibleTexts& texts, LRESULT& result);

// Sent to a control that describes its items: wParam is the item's index, lParam a
// std::string to fill with its description, left empty for none. The object asks the window
// each time, so it never outlives what it describes.
UINT ItemDescriptionMessage();

}  // namespace gui
