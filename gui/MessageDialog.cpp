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
// The buttons' ids, left to right.
const int FirstButtonId = 200;
// Room beside a button's caption, on either side.
const int CaptionPadding = 8;
// What DialogBox gives for a box closed by its title bar: no button's index, and not the -1 of
// a box that could not be shown.
const INT_PTR Closed = 0xFFFF;

struct DialogState {
  MessageDialogKind kind;
  const std::string* text;
  const std::vector<const char*>* buttons;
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

// The buttons are as wide as the widest caption needs, and never narrower than the designed
// width. A caption's "&" marks its key, and takes no room.
int ButtonWidthFor(HWND dialog, HFONT font, const std::vector<const char*>& captions,
                   int designed, int padding) {
  HDC dc = GetDC(dialog);
  HGDIOBJ previous = SelectObject(dc, font);
  int width = designed;
  for (const char* caption : captions) {
    RECT bounds = {0, 0, 0, 0};
    DrawTextA(dc, caption, -1, &bounds, DT_CALCRECT | DT_SINGLELINE);
    width = std::max(width, static_cast<int>(bounds.right) + 2 * padding);
  }
  SelectObject(dc, previous);
  ReleaseDC(dialog, dc);
  return width;
}

void Layout(HWND dialog, DialogState& state) {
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
  const int buttonWidth =
      ButtonWidthFor(dialog, font, *state.buttons, scale(ButtonWidth), scale(CaptionPadding));
  const int buttonHeight = scale(ButtonHeight);
  const int buttonGap = scale(ButtonGap);
  const SIZE text = MeasureText(dialog, font, *state.text, TextWidthLimit(workArea));
  const int buttons = static_cast<int>(state.buttons->size());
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
  for (int button = 0; button < buttons; ++button) {
    const DWORD style = WS_TABSTOP | (button == 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    MakeChild(dialog, "BUTTON", (*state.buttons)[static_cast<std::size_t>(button)], style,
              FirstButtonId + button,
              {buttonLeft, buttonTop, buttonLeft + buttonWidth, buttonTop + buttonHeight}, font);
    buttonLeft += buttonWidth + buttonGap;
  }
  SendMessageA(dialog, DM_SETDEFID, FirstButtonId, 0);

  const SIZE size = OutsideSizeFor(dialog, {clientWidth, clientHeight});
  // Centred on the screen, moved off the task bar if it would cover it.
  const POINT origin = KeptInside(workArea, CentredOn(MonitorBoundsOf(placedBy), size), size);
  SetWindowPos(dialog, nullptr, origin.x, origin.y, size.cx, size.cy, SWP_NOZORDER);
  SetFocus(GetDlgItem(dialog, FirstButtonId));
}

// Enter arrives as IDOK and presses the first button, Escape as IDCANCEL and presses the last;
// the title bar's close box comes as WM_CLOSE. The button pressed, or -1.
int PressedBy(const DialogState& state, WORD command) {
  const int buttons = static_cast<int>(state.buttons->size());
  if (command == IDOK) {
    return 0;
  }
  if (command == IDCANCEL) {
    return buttons - 1;
  }
  const int button = command - FirstButtonId;
  return button >= 0 && button < buttons ? button : -1;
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
          const int pressed = PressedBy(*state, LOWORD(wParam));
          if (pressed >= 0) {
            EndDialog(dialog, pressed);
          }
        }
        return TRUE;
      case WM_CLOSE:
        EndDialog(dialog, Closed);
        return TRUE;
      default:
        return FALSE;
    }
  } catch (...) {
    Application::Current().ReportCurrentException();
    EndDialog(dialog, Closed);
    return TRUE;
  }
}

// The button pressed, or Closed.
int Show(HWND owner, MessageDialogKind kind, const std::string& text,
         const std::vector<const char*>& buttons) {
  DialogState state{kind, &text, &buttons, Font()};
  const std::vector<std::uint16_t> dialogTemplate = EmptyDialogTemplate();
  const INT_PTR pressed = DialogBoxIndirectParamA(
      Application::Current().Instance(), reinterpret_cast<const DLGTEMPLATE*>(dialogTemplate.data()),
      owner, &DialogProcedure, reinterpret_cast<LPARAM>(&state));
  if (pressed < 0) {
    throw Failure("Cannot show the message \"" + text + "\"");
  }
  return pressed == Closed ? -1 : static_cast<int>(pressed);
}

}  // namespace

MessageDialogAnswer ShowMessageDialog(HWND owner, MessageDialogKind kind,
                                      const std::string& text) {
  if (kind != MessageDialogKind::Confirmation) {
    return Show(owner, kind, text, {"OK"}) < 0 ? MessageDialogAnswer::None
                                                : MessageDialogAnswer::Ok;
  }
  switch (Show(owner, kind, text, {"&Yes", "&No"})) {
    case 0:
      return MessageDialogAnswer::Yes;
    case 1:
      return MessageDialogAnswer::No;
    default:
      return MessageDialogAnswer::None;
  }
}

int AskMessageDialog(HWND owner, const std::string& text,
                     const std::vector<const char*>& buttons) {
  return Show(owner, MessageDialogKind::Confirmation, text, buttons);
}

}  // namespace gui
