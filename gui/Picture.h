#pragma once

#include "gui/ButtonTheme.h"
#include "gui/Control.h"
#include "gui/Controls.h"
#include "gui/GdiObject.h"

#include <windows.h>

#include <functional>

namespace gui {

// A bitmap from the program's resources whose bottom-left pixel gives the colour drawn as
// transparent. It is drawn at 100 %, 150 % and 200 %, under the resource id and that id plus
// 1000 and 2000; a picture takes the largest drawing that the DPI does not make smaller.
//
// The drawing is read from the resources when it is first drawn or measured, so that a window
// shows before the pictures in it are made ready; that it is there is checked at once.
class Picture {
 public:
  Picture(WORD resourceId, UINT dpi);

  // Takes the drawing for another DPI.
  void SetDpi(UINT dpi);

  // The size of the drawing in use, in pixels.
  SIZE Size() const { return Loaded().size; }
  COLORREF TransparentColour() const { return Loaded().transparent; }
  // The resource id of the drawing in use.
  WORD DrawingId() const { return drawingId_; }

  // Draws the picture stretched to the rectangle; disabled, it is drawn as an embossed shape.
  void Draw(HDC dc, const RECT& target, bool disabled) const;

 private:
  struct Drawing {
    Bitmap image;
    Bitmap mask;  // monochrome: white where transparent
    SIZE size = {0, 0};
    COLORREF transparent = 0;
  };

  void Take(WORD drawingId);
  const Drawing& Loaded() const;

  WORD resourceId_;
  WORD drawingId_ = 0;
  mutable Drawing drawing_;  // no image until loaded
};

// A picture shown in a box of its own size, stretched to it.
class PictureBox : public Control {
 public:
  PictureBox(Window& parent, const ControlArgs& args, WORD resourceId);

  const Picture& Shown() const { return picture_; }

 private:
  void OnDrawItem(const DRAWITEMSTRUCT& item) override;
  void ApplyDpi(SIZE anchorGrowth) override;

  Picture picture_;
};

// A push button that shows a picture and no text. It reports clicks, presses and releases of
// any mouse button, and the loss of the mouse it held; a double click arrives as a second
// press. Its face is drawn with the
// visual style where one is active, lit while the mouse is over it, and the classic way
// where none is.
class PictureButton : public Button {
 public:
  PictureButton(Window& parent, const ControlArgs& args, WORD resourceId);

  const Picture& Shown() const { return picture_; }
  // The style the button draws through; the system's unless a test stands in for it.
  void DrawThrough(const ButtonTheme& theme);

  std::function<void()> onMouseDown;
  std::function<void()> onMouseUp;
  // The button no longer has the mouse: it let go of it, another window took it, or the
  // system cancelled the press.
  std::function<void()> onMouseLost;

 private:
  void OnDrawItem(const DRAWITEMSTRUCT& item) override;
  void DrawFace(const DRAWITEMSTRUCT& item, RECT& bounds) const;
  bool OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void TrackHover(bool hot);
  void ApplyDpi(SIZE anchorGrowth) override;
  const ButtonTheme& Theme() const;

  Picture picture_;
  const ButtonTheme* theme_ = nullptr;  // none: the system's, looked for at the first paint
  bool hot_ = false;
};

}  // namespace gui
