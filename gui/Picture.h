#pragma once

#include "gui/Control.h"
#include "gui/Controls.h"
#include "gui/GdiObject.h"

#include <windows.h>

#include <functional>

namespace gui {

// A bitmap from the program's resources whose bottom-left pixel gives the colour drawn as
// transparent.
class Picture {
 public:
  explicit Picture(WORD resourceId);

  SIZE Size() const { return size_; }
  COLORREF TransparentColour() const { return transparent_; }

  // Draws the picture stretched to the rectangle; disabled, it is drawn as an embossed shape.
  void Draw(HDC dc, const RECT& target, bool disabled) const;

 private:
  Bitmap image_;
  Bitmap mask_;  // monochrome: white where transparent
  SIZE size_ = {0, 0};
  COLORREF transparent_ = 0;
};

// A picture shown in a box of its own size, stretched to it.
class PictureBox : public Control {
 public:
  PictureBox(Window& parent, const ControlArgs& args, WORD resourceId);

 private:
  void OnDrawItem(const DRAWITEMSTRUCT& item) override;

  Picture picture_;
};

// A push button that shows a picture and no text. It reports clicks, and presses and releases
// of any mouse button; a double click arrives as a second press.
class PictureButton : public Button {
 public:
  PictureButton(Window& parent, const ControlArgs& args, WORD resourceId);

  std::function<void()> onMouseDown;
  std::function<void()> onMouseUp;

 private:
  void OnDrawItem(const DRAWITEMSTRUCT& item) override;
  bool OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  Picture picture_;
};

}  // namespace gui
