#pragma once

#include <windows.h>

#include <utility>

namespace gui {

// Owns one GDI object (a font, a bitmap, a brush) and deletes it with the owner.
template <typename Handle>
class GdiObject {
 public:
  GdiObject() = default;
  explicit GdiObject(Handle handle) : handle_(handle) {}
  ~GdiObject() { Reset(); }
  GdiObject(GdiObject&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  GdiObject& operator=(GdiObject&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;

  Handle Get() const { return handle_; }

 private:
  void Reset() {
    if (handle_ != nullptr) {
      DeleteObject(handle_);
      handle_ = nullptr;
    }
  }

  Handle handle_ = nullptr;
};

using Font = GdiObject<HFONT>;
using Bitmap = GdiObject<HBITMAP>;
using Brush = GdiObject<HBRUSH>;

// The font of the program's texts at a height given in pixels at 96 DPI, made for the given
// DPI. The windows were laid out in "MS Sans Serif", a raster font, which is exact at 96 DPI
// and is kept there; it has sizes only at a few steps, so at any other DPI the texts are in
// Tahoma, which scales and which every Windows from XP to 11 and Wine have. Its letters are a
// tenth wider, so it is made at ten elevenths of the scaled height, where its texts take the
// room the layout gives them; a height between two pixels is rounded down, since half a pixel
// more wraps the About box's text past its box at 120 DPI.
Font MakeSansSerifFont(int designPixelHeight, UINT dpi);

// The height of the controls' text in pixels at 96 DPI: 8 points.
const int ControlFontHeight = 11;

// A memory device context for drawing into or out of a bitmap; restores and frees itself.
class MemoryDC {
 public:
  MemoryDC(HDC compatibleWith, HBITMAP bitmap);
  ~MemoryDC();
  MemoryDC(const MemoryDC&) = delete;
  MemoryDC& operator=(const MemoryDC&) = delete;

  HDC Get() const { return dc_; }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

}  // namespace gui
