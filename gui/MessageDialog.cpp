#include "gui/MessageDialog.h"

#include "gui/Application.h"
#include "gui/Dpi.h"
#include "gui/Failure.h"
#include "gui/GdiObject.h"
#include "gui/Monitor.h"
#include "gui/Window.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace gui {
namespace {

// In pixels at 96 DPI.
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
  Font font;  // made for the dialog's DPI when it opens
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

// As the static control draws its text: at word breaks, and inside a word, such as a path,
// too long for a line of its own.
const UINT TextFormat = DT_WORDBREAK | DT_EDITCONTROL | DT_EXPANDTABS | DT_NOPREFIX;
const DWORD TextStyle = SS_LEFT | SS_EDITCONTROL | SS_NOPREFIX;

// The system's own message box keeps its lines to about five eighths of the screen's width.
int TextWidthLimit(const RECT& workArea) {
  return (workArea.right - workArea.left) * 5 / 8;
}

SIZE MeasureText(HWND dialog, HFONT font, const std::string& text, int widthLimit) {
  HDC dc = GetDC(dialog);
  HGDIOBJ previous = SelectObject(dc, font);
  RECT bounds = {0, 0, widthLimit, 0};
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &bounds, DT_CALCRECT | TextFormat);
  SelectObject(dc, previous);
  ReleaseDC(dialog, dc);
  return {bounds.right, bounds.bottom};
}

void Layout(HWND dialog, DialogState& state) {
  const bool confirmation = state.kind == MessageDialogKind::Confirmation;
  const UINT dpi = DpiOf(dialog);
  const auto scale = [dpi](int designUnits) { return ScaleToDpi(designUnits, dpi); };
  state.font = MakeSansSerifFont(ControlFontHeight, dpi);
  HFONT font = state.font.Get();
  SetWindowTextA(dialog, CaptionOf(state.kind));
  // On the monitor of the window the box speaks for, not necessarily the primary one.
  HWND owner = GetWindow(dialog, GW_OWNER);
  const HWND placedBy = owner != nullptr ? owner : dialog;
  const RECT workArea = WorkAreaOf(placedBy);

  const int margin = scale(Margin);
  const int iconSize = scale(IconSize);
  const int buttonWidth = scale(ButtonWidth);
  const int buttonHeight = scale(ButtonHeight);
  const int buttonGap = scale(ButtonGap);
  const SIZE text = MeasureText(dialog, font, *state.text, TextWidthLimit(workArea));
  const int buttons = confirmation ? 2 : 1;
  const int buttonsWidth = buttons * buttonWidth + (buttons - 1) * buttonGap;
  const int textLeft = margin + iconSize + scale(TextIconGap);
  const int contentWidth = std::max(textLeft - margin + static_cast<int>(text.cx), buttonsWidth);
  const int contentHeight = std::max(iconSize, static_cast<int>(text.cy));
  const int clientWidth = contentWidth + 2 * margin;
  const int clientHeight = margin + contentHeight + margin + buttonHeight + margin;

  HWND icon = MakeChild(dialog, "STATIC", "", SS_ICON, IconId,
                        {margin, margin, margin + iconSize, margin + iconSize}, font);
  // The system's icon drawn at the size the room has, not a 32-pixel one stretched.
  HANDLE image = LoadImageA(nullptr, IconOf(state.kind), IMAGE_ICON, iconSize, iconSize, LR_SHARED);
  SendMessageA(icon, STM_SETICON, reinterpret_cast<WPARAM>(image), 0);
  const int textTop = margin + (contentHeight - text.cy) / 2;
  MakeChild(dialog, "STATIC", state.text->c_str(), TextStyle, TextId,
            {textLeft, textTop, textLeft + text.cx, textTop + text.cy}, font);

  const int buttonTop = clientHeight - margin - buttonHeight;
  int buttonLeft = (clientWidth - buttonsWidth) / 2;
  auto addButton = [&](const char* caption, int id, bool isDefault) {
    const DWORD style = WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    MakeChild(dialog, "BUTTON", caption, style, id,
              {buttonLeft, buttonTop, buttonLeft + buttonWidth, buttonTop + buttonHeight}, font);
    buttonLeft += buttonWidth + buttonGap;
  };
  if (confirmation) {
    addButton("&Yes", IDYES, true);
    addButton("&No", IDNO, false);
  } else {
    addButton("OK", IDOK, true);
  }
  SendMessageA(dialog, DM_SETDEFID, confirmation ? IDYES : IDOK, 0);

  const SIZE size = OutsideSizeFor(dialog, {clientWidth, clientHeight});
  // Centred on the screen, moved off the task bar if it would cover it.
  const POINT origin = KeptInside(workArea, CentredOn(MonitorBoundsOf(placedBy), size), size);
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
  DialogState state{kind, &text, Font()};
  const std::vector<std::uint16_t> dialogTemplate = EmptyDialogTemplate();
  const INT_PTR answer = DialogBoxIndirectParamA(
      Application::Current().Instance(), reinterpret_cast<const DLGTEMPLATE*>(dialogTemplate.data()),
      owner, &DialogProcedure, reinterpret_cast<LPARAM>(&state));
  if (answer < 0) {
    throw Failure("Cannot show the message \"" + text + "\"");
  }
  return static_cast<MessageDialogAnswer>(answer);
}

}  // namespace gui
