#pragma once

#include <windows.h>

#include <string>

namespace gui {

// Answers the accessibility interface's query for a control's client area (WM_GETOBJECT)
// with the control's standard accessible object under another name. A screen reader then
// reads the name and everything else as for any control of its kind, while the control's
// window text, and with it what the control draws and which key it answers to, stays as
// it is.
//
// Returns false, leaving the query to the control, when the query asks for another part of
// the control or the system's accessibility libraries cannot be loaded. They are loaded
// when first asked for, so the program imports nothing of them and starts without them.
bool AnswerAccessibleNameQuery(HWND control, WPARAM wParam, LPARAM lParam,
                               const std::string& name, LRESULT& result);

}  // namespace gui
