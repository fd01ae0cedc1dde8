/*
 * Makes fonts and bitmap drawing surfaces, throwing Failure when the system returns no handle.
 */
#include "gui/GdiObject.h"

#include "gui/Dpi.h"
#include "gui/Failure.h"

namespace gui {

Font MakeSansSerifFont(int designPixelHeight, UINT dpi) {
  const bool designed = dpi == DesignDpi;
  // Multiplying first leaves one rounding: 11 at 120 DPI gives 13200 / 1056 = 12.5, cut to 12.
  const int scaledHeight =
      designPixelHeight * 10 * static_cast<int>(dpi) / (11 * static_cast<int>(DesignDpi));
  const int pixelHeight = designed ? designPixelHeight : scaledHeight;
  // A negative height sets the character height, without internal leading.
  HFONT font = CreateFontA(-pixelHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_SWISS, designed ? "MS Sans Serif" : "Tahoma");
  if (font == nullptr) {
    throw Failure("Cannot create the window font");
  }
  return Font(font);
}

MemoryDC::MemoryDC(HDC compatibleWith, HBITMAP bitmap)
    : dc_(CreateCompatibleDC(compatibleWith)), previous_(nullptr) {
  if (dc_ == nullptr) {
    throw Failure("Cannot create a drawing surface");
  }
  previous_ = SelectObject(dc_, bitmap);
}

MemoryDC::~MemoryDC() {
  // The bitmap stays the caller's, and GDI cannot delete one still selected into a device context.
  SelectObject(dc_, previous_);
  DeleteDC(dc_);
}

}  // namespace gui
