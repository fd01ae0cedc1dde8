#include "gui/MessageDialog.h"

#include "gui/Application.h"
#include "gui/GdiObject.h"
#include "gui/Monitor.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace gui {
namespace {

const int Margin = 12;
const int IconSize = 32;
const int ButtonWidth = 75;
const int ButtonHeight = 25;
const int ButtonGap = 8;
const int TextIconGap = 12;

const int TextId = 100;
const int IconId = 101;

struct DialogState {
  MessageDialogKind kind;
  const std::string* text;
  Font font;
};

const char* CaptionOf(MessageDialogKind kind) {
  switch (kind) {
    case MessageDialogKind::Warning:
      return "Warning";
    case MessageDialogKind::Error:
      return "Error";
    case MessageDialogKind::Confirmation:
      return "Confirm";
  }
  return "";
}

LPCSTR IconOf(MessageDialogKind kind) {
  switch (kind) {
    case MessageDialogKind::Warning:
      return MAKEINTRESOURCEA(32515);  // IDI_WARNING
    case MessageDialogKind::Error:
      return MAKEINTRESOURCEA(32513);  // IDI_ERROR
    case MessageDialogKind::Confirmation:
      return MAKEINTRESOURCEA(32514);  // IDI_QUESTION
  }
  return nullptr;
}

// An empty modal dialog template; the controls are made and laid out when it opens, since
// their sizes follow the text.
std::vector<std::uint16_t> EmptyDialogTemplate() {
  std::vector<std::uint16_t> words(sizeof(DLGTEMPLATE) / 2 + 3, 0);
  auto* header = reinterpret_cast<DLGTEMPLATE*>(words.data());
  header->style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  header->cx = 100;
  header->cy = 50;
  return words;  // followed by no menu, the default class and an empty title
}

HWND MakeChild(HWND dialog, const char* className, const char* text, DWORD style, int id,
               const RECT& bounds, HFONT font) {
  HWND child = CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, bounds.left,
                               bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
                               dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               Application::Current().Instance(), nullptr);
  SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return child;
}

SIZE MeasureText(HWND dialog, HFONT font, const std::string& text) {
  HDC dc = GetDC(dialog);
  HGDIOBJ previous = SelectObject(dc, font);
  RECT bounds = {0, 0, GetSystemMetrics(SM_CXSCREEN) * 3 / 4, 0};
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &bounds,
            DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(dc, previous);
  ReleaseDC(dialog, dc);
  return {bounds.right, bounds.bottom};
}

void Layout(HWND dialog, DialogState& state) {
  const bool confirmation = state.kind == MessageDialogKind::Confirmation;
  HFONT font = state.font.Get();
  SetWindowTextA(dialog, CaptionOf(state.kind));

  const SIZE text = MeasureText(dialog, font, *state.text);
  const int buttons = confirmation ? 2 : 1;
  const int buttonsWidth = buttons * ButtonWidth + (buttons - 1) * ButtonGap;
  const int contentWidth = std::max(IconSize + TextIconGap + static_cast<int>(text.cx), buttonsWidth);
  const int contentHeight = std::max(IconSize, static_cast<int>(text.cy));
  const int clientWidth = contentWidth + 2 * Margin;
  const int clientHeight = Margin + contentHeight + Margin + ButtonHeight + Margin;

  HWND icon = MakeChild(dialog, "STATIC", "", SS_ICON, IconId,
                        {Margin, Margin, Margin + IconSize, Margin + IconSize}, font);
  SendMessageA(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconA(nullptr, IconOf(state.kind))), 0);
  const int textLeft = Margin + IconSize + TextIconGap;
  const int textTop = Margin + (contentHeight - text.cy) / 2;
  MakeChild(dialog, "STATIC", state.text->c_str(), SS_LEFT | SS_NOPREFIX, TextId,
            {textLeft, textTop, textLeft + text.cx, textTop + text.cy}, font);

  const int buttonTop = clientHeight - Margin - ButtonHeight;
  int buttonLeft = (clientWidth - buttonsWidth) / 2;
  auto addButton = [&](const char* caption, int id, bool isDefault) {
    const DWORD style = WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    MakeChild(dialog, "BUTTON", caption, style, id,
              {buttonLeft, buttonTop, buttonLeft + ButtonWidth, buttonTop + ButtonHeight}, font);
    buttonLeft += ButtonWidth + ButtonGap;
  };
  if (confirmation) {
    addButton("&Yes", IDYES, true);
    addButton("&No", IDNO, false);
  } else {
    addButton("OK", IDOK, true);
  }
  SendMessageA(dialog, DM_SETDEFID, confirmation ? IDYES : IDOK, 0);

  RECT outside = {0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&outside, static_cast<DWORD>(GetWindowLongA(dialog, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongA(dialog, GWL_EXSTYLE)));
  const SIZE size = {outside.right - outside.left, outside.bottom - outside.top};
  // On the monitor of the window the box speaks for, not necessarily the primary one.
  HWND owner = GetWindow(dialog, GW_OWNER);
  const POINT origin = CentredOn(MonitorBoundsOf(owner != nullptr ? owner : dialog), size);
  SetWindowPos(dialog, nullptr, origin.x, origin.y, size.cx, size.cy, SWP_NOZORDER);
  SetFocus(GetDlgItem(dialog, confirmation ? IDYES : IDOK));
}

// Escape and Enter arrive as IDCANCEL and IDOK; the title bar's close box as WM_CLOSE.
MessageDialogAnswer AnswerFor(MessageDialogKind kind, WORD command) {
  const bool confirmation = kind == MessageDialogKind::Confirmation;
  switch (command) {
    case IDOK:
      return confirmation ? MessageDialogAnswer::Yes : MessageDialogAnswer::Ok;
    case IDCANCEL:
      return confirmation ? MessageDialogAnswer::No : MessageDialogAnswer::Ok;
    case IDYES:
      return MessageDialogAnswer::Yes;
    case IDNO:
      return MessageDialogAnswer::No;
    default:
      return MessageDialogAnswer::None;
  }
}

INT_PTR CALLBACK DialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    auto* state = reinterpret_cast<DialogState*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
      case WM_INITDIALOG:
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        Layout(dialog, *reinterpret_cast<DialogState*>(lParam));
        return FALSE;  // the focus is set already
      case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED) {
          const MessageDialogAnswer answer = AnswerFor(state->kind, LOWORD(wParam));
          if (answer != MessageDialogAnswer::None) {
            EndDialog(dialog, static_cast<INT_PTR>(answer));
          }
        }
        return TRUE;
      case WM_CLOSE:
        EndDialog(dialog, static_cast<INT_PTR>(MessageDialogAnswer::None));
        return TRUE;
      default:
        return FALSE;
    }
  } catch (...) {
    Application::Current().ReportCurrentException();
    EndDialog(dialog, static_cast<INT_PTR>(MessageDialogAnswer::None));
    return TRUE;
  }
}

}  // namespace

MessageDialogAnswer ShowMessageDialog(HWND owner, MessageDialogKind kind,
                                      const std::string& text) {
  DialogState state{kind, &text, MakeSansSerifFont(11)};
  const std::vector<std::uint16_t> dialogTemplate = EmptyDialogTemplate();
  const INT_PTR answer = DialogBoxIndirectParamA(
      Application::Current().Instance(), reinterpret_cast<const DLGTEMPLATE*>(dialogTemplate.data()),
      owner, &DialogProcedure, reinterpret_cast<LPARAM>(&state));
  if (answer < 0) {
    throw std::runtime_error("Cannot show the message \"" + text + "\"");
  }
  return static_cast<MessageDialogAnswer>(answer);
}

}  // namespace gui
