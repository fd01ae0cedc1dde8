#include "gui/Picture.h"

#include "gui/Application.h"
#include "gui/Dpi.h"
#include "gui/Failure.h"
#include "gui/Window.h"

#include <vsstyle.h>

#include <utility>

namespace gui {
namespace {

// Raster operation that paints the selected brush where the source is black and keeps the
// target where it is white.
const DWORD PaintBrushWhereBlack = 0x00B8074A;

// Blits a monochrome bitmap with white as white and black as black, whatever the target's
// colours were.
class MonochromeColours {
 public:
  explicit MonochromeColours(HDC dc)
      : dc_(dc), text_(SetTextColor(dc, RGB(0, 0, 0))), back_(SetBkColor(dc, RGB(255, 255, 255))) {}
  ~MonochromeColours() {
    SetTextColor(dc_, text_);
    SetBkColor(dc_, back_);
  }
  MonochromeColours(const MonochromeColours&) = delete;
  MonochromeColours& operator=(const MonochromeColours&) = delete;

 private:
  HDC dc_;
  COLORREF text_;
  COLORREF back_;
};

void StretchFrom(HDC target, const RECT& to, HDC source, SIZE size, DWORD operation) {
  StretchBlt(target, to.left, to.top, to.right - to.left, to.bottom - to.top, source, 0, 0,
             size.cx, size.cy, operation);
}

void PaintShape(HDC target, const RECT& to, HDC mask, SIZE size, int colourIndex) {
  Brush brush(CreateSolidBrush(GetSysColor(colourIndex)));
  HGDIOBJ previous = SelectObject(target, brush.Get());
  StretchFrom(target, to, mask, size, PaintBrushWhereBlack);
  SelectObject(target, previous);
}

// The resource id of the drawing for a DPI: the largest that is not drawn smaller than it was
// designed.
WORD DrawingIdFor(WORD resourceId, UINT dpi) {
  if (dpi >= 2 * DesignDpi) {
    return static_cast<WORD>(resourceId + 2000);
  }
  if (2 * dpi >= 3 * DesignDpi) {
    return static_cast<WORD>(resourceId + 1000);
  }
  return resourceId;
}

}  // namespace

Picture::Picture(WORD resourceId, UINT dpi) : resourceId_(resourceId) {
  Take(DrawingIdFor(resourceId, dpi));
}

void Picture::SetDpi(UINT dpi) {
  const WORD drawingId = DrawingIdFor(resourceId_, dpi);
  if (drawingId != drawingId_) {
    Take(drawingId);
  }
}

// A drawing missing from the exe fails where it is asked for, not at a later paint.
void Picture::Take(WORD drawingId) {
  if (FindResourceA(Application::Current().Instance(), MAKEINTRESOURCEA(drawingId), RT_BITMAP) ==
      nullptr) {
    throw Failure("Cannot load picture " + std::to_string(drawingId));
  }
  drawingId_ = drawingId;
  drawing_ = Drawing();
}

const Picture::Drawing& Picture::Loaded() const {
  if (drawing_.image.Get() != nullptr) {
    return drawing_;
  }
  // The file's palette colours are copied into a bitmap of the screen's depth: raster
  // operations on a palette bitmap would combine palette indexes, not colours.
  const Bitmap loaded(static_cast<HBITMAP>(LoadImageA(Application::Current().Instance(),
                                                      MAKEINTRESOURCEA(drawingId_), IMAGE_BITMAP,
                                                      0, 0, LR_CREATEDIBSECTION)));
  if (loaded.Get() == nullptr) {
    throw Failure("Cannot load picture " + std::to_string(drawingId_));
  }
  BITMAP info = {};
  GetObjectA(loaded.Get(), sizeof info, &info);
  Drawing drawing;
  drawing.size = {info.bmWidth, info.bmHeight};
  const SIZE size = drawing.size;

  HDC screen = GetDC(nullptr);
  drawing.image = Bitmap(CreateCompatibleBitmap(screen, size.cx, size.cy));
  drawing.mask = Bitmap(CreateBitmap(size.cx, size.cy, 1, 1, nullptr));
  {
    MemoryDC source(screen, loaded.Get());
    MemoryDC image(screen, drawing.image.Get());
    MemoryDC mask(screen, drawing.mask.Get());
    BitBlt(image.Get(), 0, 0, size.cx, size.cy, source.Get(), 0, 0, SRCCOPY);
    drawing.transparent = GetPixel(image.Get(), 0, size.cy - 1);
    SetBkColor(image.Get(), drawing.transparent);
    BitBlt(mask.Get(), 0, 0, size.cx, size.cy, image.Get(), 0, 0, SRCCOPY);
    // Black where transparent, so the picture can be laid over any background with OR.
    MonochromeColours colours(image.Get());
    BitBlt(image.Get(), 0, 0, size.cx, size.cy, mask.Get(), 0, 0, 0x00220326);  // DSna
  }
  ReleaseDC(nullptr, screen);
  drawing_ = std::move(drawing);
  return drawing_;
}

void Picture::Draw(HDC dc, const RECT& target, bool disabled) const {
  const Drawing& drawing = Loaded();
  MemoryDC mask(dc, drawing.mask.Get());
  MonochromeColours colours(dc);
  SetStretchBltMode(dc, COLORONCOLOR);
  if (disabled) {
    const RECT offset = {target.left + 1, target.top + 1, target.right + 1, target.bottom + 1};
    PaintShape(dc, offset, mask.Get(), drawing.size, COLOR_3DHILIGHT);
    PaintShape(dc, target, mask.Get(), drawing.size, COLOR_3DSHADOW);
    return;
  }
  MemoryDC image(dc, drawing.image.Get());
  StretchFrom(dc, target, mask.Get(), drawing.size, SRCAND);
  StretchFrom(dc, target, image.Get(), drawing.size, SRCPAINT);
}

PictureBox::PictureBox(Window& parent, const ControlArgs& args, WORD resourceId)
    : Control(parent, "STATIC", SS_OWNERDRAW, 0, args), picture_(resourceId, parent.Dpi()) {}

void PictureBox::OnDrawItem(const DRAWITEMSTRUCT& item) {
  FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
  picture_.Draw(item.hDC, item.rcItem, false);
}

void PictureBox::ApplyDpi(SIZE anchorGrowth) {
  Control::ApplyDpi(anchorGrowth);
  picture_.SetDpi(Parent().Dpi());
  InvalidateRect(Handle(), nullptr, TRUE);
}

PictureButton::PictureButton(Window& parent, const ControlArgs& args, WORD resourceId)
    : Button(parent, args, BS_OWNERDRAW), picture_(resourceId, parent.Dpi()) {
  Subclass();
}

void PictureButton::DrawThrough(const ButtonTheme& theme) {
  theme_ = &theme;
  InvalidateRect(Handle(), nullptr, TRUE);
}

void PictureButton::OnDrawItem(const DRAWITEMSTRUCT& item) {
  RECT bounds = item.rcItem;
  const bool pushed = (item.itemState & ODS_SELECTED) != 0;
  DrawFace(item, bounds);
  const SIZE size = picture_.Size();
  const int shift = pushed ? 1 : 0;
  const int left = (bounds.left + bounds.right - size.cx) / 2 + shift;
  const int top = (bounds.top + bounds.bottom - size.cy) / 2 + shift;
  const RECT target = {left, top, left + size.cx, top + size.cy};
  picture_.Draw(item.hDC, target, (item.itemState & ODS_DISABLED) != 0);
  if (item.itemState & ODS_FOCUS) {
    const int inset = Parent().Scale(4);
    InflateRect(&bounds, -inset, -inset);
    DrawFocusRect(item.hDC, &bounds);
  }
}

const ButtonTheme& PictureButton::Theme() const {
  return theme_ != nullptr ? *theme_ : SystemButtonTheme();
}

void PictureButton::DrawFace(const DRAWITEMSTRUCT& item, RECT& bounds) const {
  const ButtonTheme& theme = Theme();
  if (theme.IsActiveFor(Handle())) {
    theme.DrawBackground(Handle(), item.hDC, L"BUTTON", BP_PUSHBUTTON,
                           PushButtonThemeState(item.itemState, hot_), bounds);
    return;
  }
  const bool pushed = (item.itemState & ODS_SELECTED) != 0;
  DrawFrameControl(item.hDC, &bounds, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
}

// The style lights the button while the mouse is over it; the system says when the mouse has
// left only to a window that asked.
void PictureButton::TrackHover(bool hot) {
  if (hot == hot_) {
    return;
  }
  hot_ = hot;
  if (hot) {
    TRACKMOUSEEVENT track = {};
    track.cbSize = sizeof track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = Handle();
    TrackMouseEvent(&track);
  }
  InvalidateRect(Handle(), nullptr, FALSE);
}

void PictureButton::ApplyDpi(SIZE anchorGrowth) {
  Control::ApplyDpi(anchorGrowth);
  picture_.SetDpi(Parent().Dpi());
  InvalidateRect(Handle(), nullptr, TRUE);
}

bool PictureButton::OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_MOUSEMOVE:
      TrackHover(true);
      return false;
    case WM_MOUSELEAVE:
      TrackHover(false);
      return false;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      result = CallOriginal(message, wParam, lParam);
      if (message != WM_LBUTTONDOWN && message != WM_LBUTTONDBLCLK) {
        SetCapture(Handle());  // so that the release comes back here, as for the left button
      }
      // A press sent as a message, as automation tools press buttons, reaches the button
      // also while its window holds its commands back.
      if (IsEnabled() && Parent().TakesCommands() && onMouseDown) {
        onMouseDown();
      }
      return true;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      result = CallOriginal(message, wParam, lParam);
      if (message != WM_LBUTTONUP && GetCapture() == Handle()) {
        ReleaseCapture();
      }
      if (IsEnabled() && onMouseUp) {
        onMouseUp();
      }
      return true;
    // Another window took the mouse, or the system cancelled the press, as it does when a box
    // opens or the button is disabled: no release may come any more.
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
      result = CallOriginal(message, wParam, lParam);
      if (onMouseLost) {
        onMouseLost();
      }
      return true;
    default:
      return false;
  }
}

}  // namespace gui
