#include "tests/wine/MainWindowFixture.h"

#include "gui/ButtonTheme.h"
#include "gui/Failure.h"
#include "gui/GdiObject.h"
#include "gui/Picture.h"
#include "ui/res/resource.h"

#include <shlwapi.h>
#include <vsstyle.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using winetest::PumpMessages;

// The bitmap behind a drawing as the resource holds it, read pixel by pixel.
class RawBitmap {
 public:
  explicit RawBitmap(WORD id)
      : bitmap_(static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id),
                                                IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))),
        dc_(CreateCompatibleDC(nullptr)) {
    BITMAP info = {};
    GetObjectA(bitmap_.Get(), sizeof info, &info);
    size_ = {info.bmWidth, info.bmHeight};
    previous_ = SelectObject(dc_, bitmap_.Get());
  }
  ~RawBitmap() {
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
  }
  RawBitmap(const RawBitmap&) = delete;
  RawBitmap& operator=(const RawBitmap&) = delete;

  bool Loaded() const { return bitmap_.Get() != nullptr; }
  SIZE Size() const { return size_; }
  COLORREF Pixel(int x, int y) const { return GetPixel(dc_, x, y); }

 private:
  gui::Bitmap bitmap_;
  HDC dc_;
  HGDIOBJ previous_ = nullptr;
  SIZE size_ = {0, 0};
};

// The picture drawn at its own size on a surface of one colour.
class DrawnPicture {
 public:
  DrawnPicture(const gui::Picture& picture, COLORREF ground) : size_(picture.Size()) {
    HDC screen = GetDC(nullptr);
    bitmap_ = gui::Bitmap(CreateCompatibleBitmap(screen, size_.cx, size_.cy));
    dc_ = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    previous_ = SelectObject(dc_, bitmap_.Get());
    const gui::Brush brush(CreateSolidBrush(ground));
    const RECT all = {0, 0, size_.cx, size_.cy};
    FillRect(dc_, &all, brush.Get());
    picture.Draw(dc_, all, false);
  }
  ~DrawnPicture() {
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
  }
  DrawnPicture(const DrawnPicture&) = delete;
  DrawnPicture& operator=(const DrawnPicture&) = delete;

  COLORREF Pixel(int x, int y) const { return GetPixel(dc_, x, y); }

 private:
  SIZE size_;
  gui::Bitmap bitmap_;
  HDC dc_;
  HGDIOBJ previous_ = nullptr;
};

// The picture uses the drawing of the id, at the size, and draws it pixel for pixel over any
// ground, without its transparent colour.
void ExpectDrawing(const gui::Picture& picture, WORD drawingId, SIZE size) {
  ASSERT_EQ(drawingId, picture.DrawingId());
  const RawBitmap raw(picture.DrawingId());
  ASSERT_TRUE(raw.Loaded());
  EXPECT_EQ(size.cx, picture.Size().cx);
  EXPECT_EQ(size.cy, picture.Size().cy);
  const COLORREF transparent = raw.Pixel(0, raw.Size().cy - 1);
  EXPECT_EQ(transparent, picture.TransparentColour());

  const COLORREF ground = RGB(10, 120, 30);
  const DrawnPicture drawn(picture, ground);
  int wrong = 0;
  int inked = 0;
  for (int y = 0; y < raw.Size().cy; ++y) {
    for (int x = 0; x < raw.Size().cx; ++x) {
      const COLORREF source = raw.Pixel(x, y);
      const COLORREF expected = source == transparent ? ground : source;
      inked += source == transparent ? 0 : 1;
      wrong += drawn.Pixel(x, y) == expected ? 0 : 1;
    }
  }
  EXPECT_EQ(0, wrong) << "pixels drawn other than the bitmap over the ground";
  EXPECT_LT(0, inked);
}

// Made at a DPI, or drawn at another first and then moved to it, as on a window moved between
// monitors.
TEST(PictureTest, EachDrawingIsTakenForItsDpiAndDrawnWithoutItsTransparentColour) {
  struct Scale {
    UINT dpi;
    WORD idOffset;
    int times2;  // the drawing's size in halves of the 100 % size
  };
  const Scale scales[] = {{96, 0, 2}, {120, 0, 2}, {144, 1000, 3}, {168, 1000, 3}, {192, 2000, 4}};
  const WORD pictures[] = {IDB_UP_ARROW, IDB_DOWN_ARROW, IDB_MEDIA, IDB_MAGNIFIER};
  for (const WORD id : pictures) {
    const SIZE designed = gui::Picture(id, 96).Size();
    for (const Scale& scale : scales) {
      SCOPED_TRACE("picture " + std::to_string(id) + " at " + std::to_string(scale.dpi) + " DPI");
      const WORD drawingId = static_cast<WORD>(id + scale.idOffset);
      const SIZE size = {designed.cx * scale.times2 / 2, designed.cy * scale.times2 / 2};
      {
        SCOPED_TRACE("made at the DPI");
        ExpectDrawing(gui::Picture(id, scale.dpi), drawingId, size);
      }
      SCOPED_TRACE("moved to the DPI");
      gui::Picture moved(id, scale.dpi == 192 ? 96 : 192);
      const DrawnPicture before(moved, RGB(0, 0, 0));
      moved.SetDpi(scale.dpi);
      ExpectDrawing(moved, drawingId, size);
    }
  }
}

// A picture reads its drawing when it is first drawn, yet a drawing the exe lacks fails where
// the picture is made, before any window shows it.
TEST(PictureTest, ADrawingTheExeLacksFailsWhenThePictureIsMade) {
  const WORD missing = IDB_UP_ARROW - 1;
  for (const UINT dpi : {96u, 144u, 192u}) {
    EXPECT_THROW(gui::Picture(missing, dpi), gui::Failure) << "at " << dpi << " DPI";
  }
}

// A visual style that draws nothing and notes what it was asked to draw.
class RecordingTheme : public gui::ButtonTheme {
 public:
  struct Drawn {
    HWND window;
    std::wstring classList;
    int part;
    int state;
  };

  bool IsActiveFor(HWND) const override { return active; }
  void DrawBackground(HWND window, HDC, const wchar_t* classList, int part, int state,
                      const RECT&) const override {
    drawn.push_back({window, classList, part, state});
  }

  bool active = true;
  mutable std::vector<Drawn> drawn;
};

class PictureButtonThemeTest : public winetest::MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    for (gui::PictureButton* button : {&main.upB, &main.downB, &main.AboutB}) {
      button->DrawThrough(theme);
    }
    PumpMessages();
  }

  void TearDown() override {
    for (gui::PictureButton* button : {&main.upB, &main.downB, &main.AboutB}) {
      button->DrawThrough(gui::SystemButtonTheme());
    }
    MainWindowFixture::TearDown();
  }

  // The state the button's last painting asked the style for, or 0 for none.
  int StateDrawn(const gui::Control& button) {
    theme.drawn.clear();
    RedrawWindow(button.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PumpMessages();
    if (theme.drawn.empty()) {
      return 0;
    }
    const RecordingTheme::Drawn& last = theme.drawn.back();
    EXPECT_EQ(button.Handle(), last.window);
    EXPECT_EQ(L"BUTTON", last.classList);
    EXPECT_EQ(BP_PUSHBUTTON, last.part);
    return last.state;
  }

  static POINT CentreOf(const gui::Control& control) {
    RECT bounds;
    GetWindowRect(control.Handle(), &bounds);
    return {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
  }

  // The state the button is drawn in once the system has told it where the mouse is: it
  // notices that the mouse has left by a timer at the mouse's hover time (400 ms unless set),
  // so the bound is generous.
  int StateSettlingOn(const gui::Control& button, int expected) {
    UINT hoverTime = 400;
    SystemParametersInfoA(SPI_GETMOUSEHOVERTIME, 0, &hoverTime, 0);
    const DWORD deadline = GetTickCount() + 5 * hoverTime;
    int state = StateDrawn(button);
    while (state != expected && static_cast<LONG>(deadline - GetTickCount()) > 0) {
      winetest::PumpMessagesFor(50);
      state = StateDrawn(button);
    }
    return state;
  }

  RecordingTheme theme;
};

TEST_F(PictureButtonThemeTest, EachStateOfTheButtonDrawsTheStylesPushButtonInThatState) {
  EXPECT_EQ(PBS_NORMAL, StateDrawn(main.AboutB));
  EXPECT_EQ(PBS_DISABLED, StateDrawn(main.upB)) << "no row selected";

  SendMessageA(main.AboutB.Handle(), BM_SETSTATE, TRUE, 0);
  EXPECT_EQ(PBS_PRESSED, StateDrawn(main.AboutB));
  SendMessageA(main.AboutB.Handle(), BM_SETSTATE, FALSE, 0);

  main.AboutB.Focus();
  PumpMessages();
  EXPECT_EQ(PBS_DEFAULTED, StateDrawn(main.AboutB)) << "focused";
  main.Reg.Focus();
  PumpMessages();
  EXPECT_EQ(PBS_NORMAL, StateDrawn(main.AboutB)) << "focus gone";
}

TEST_F(PictureButtonThemeTest, TheButtonUnderTheMouseIsLitUntilTheMouseLeaves) {
  winetest::MoveMouseTo(CentreOf(main.AboutB));
  EXPECT_EQ(PBS_HOT, StateSettlingOn(main.AboutB, PBS_HOT));
  SendMessageA(main.AboutB.Handle(), BM_SETSTATE, TRUE, 0);
  EXPECT_EQ(PBS_PRESSED, StateDrawn(main.AboutB)) << "pressed under the mouse";
  SendMessageA(main.AboutB.Handle(), BM_SETSTATE, FALSE, 0);

  winetest::MoveMouseTo(CentreOf(main.CHlist));
  EXPECT_EQ(PBS_NORMAL, StateSettlingOn(main.AboutB, PBS_NORMAL));
}

// The button painted into a surface of one colour, pixel by pixel, top row first.
std::vector<std::uint32_t> PaintedClient(const gui::Control& button) {
  RECT client;
  GetClientRect(button.Handle(), &client);
  winetest::ScreenLikeBitmap surface({client.right, client.bottom});
  const gui::Brush ground(CreateSolidBrush(RGB(10, 120, 30)));
  FillRect(surface.Dc(), &client, ground.Get());
  SendMessageA(button.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc()),
               PRF_CLIENT);
  return surface.Pixels();
}

// Painted into a surface of one colour, the corner shows whether a frame was drawn there, and
// which of its edges is light.
COLORREF PaintedCorner(const gui::Control& button) {
  return winetest::ColourOf(PaintedClient(button).back());
}

TEST_F(PictureButtonThemeTest, WithoutAStyleTheButtonDrawsItsClassicFrameAndAsksTheStyleNothing) {
  theme.active = false;
  EXPECT_EQ(0, StateDrawn(main.AboutB));
  EXPECT_EQ(GetSysColor(COLOR_3DDKSHADOW), PaintedCorner(main.AboutB));

  theme.active = true;
  EXPECT_EQ(PBS_NORMAL, StateDrawn(main.AboutB));
  EXPECT_EQ(RGB(10, 120, 30), PaintedCorner(main.AboutB)) << "the style, not the classic frame";
}

DWORD CommonControlsMajorVersion() {
  using DllGetVersionFunction = HRESULT(CALLBACK*)(DLLVERSIONINFO*);
  const auto getVersion = reinterpret_cast<DllGetVersionFunction>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("comctl32.dll"), "DllGetVersion")));
  DLLVERSIONINFO version = {};
  version.cbSize = sizeof version;
  return getVersion != nullptr && SUCCEEDED(getVersion(&version)) ? version.dwMajorVersion : 0;
}

using SystemThemeTest = winetest::MainWindowFixture;

// This test program has no manifest, so it runs on the common controls of version 5, which
// draw the classic way; the picture buttons must match them, whatever style the system has.
TEST_F(SystemThemeTest, BeforeVersionSixOfTheCommonControlsThePictureButtonsAreClassic) {
  ASSERT_LT(CommonControlsMajorVersion(), 6u);
  EXPECT_FALSE(gui::SystemButtonTheme().IsActiveFor(main.AboutB.Handle()));
  EXPECT_EQ(GetSysColor(COLOR_3DDKSHADOW), PaintedCorner(main.AboutB));
}

// The button's states apply together: pressed wins over focused, and so does lit under the
// mouse, while the classic face of a focused button shows both its press and the focus mark.
TEST_F(PictureButtonThemeTest, AFocusedButtonIsDrawnPressedWhenPressedAndLitUnderTheMouse) {
  main.AboutB.Focus();
  PumpMessages();
  ASSERT_EQ(main.AboutB.Handle(), GetFocus());
  SendMessageA(main.AboutB.Handle(), BM_SETSTATE, TRUE, 0);
  EXPECT_EQ(PBS_PRESSED, StateDrawn(main.AboutB)) << "focused and pressed";
  SendMessageA(main.AboutB.Handle(), BM_SETSTATE, FALSE, 0);

  winetest::MoveMouseTo(CentreOf(main.AboutB));
  EXPECT_EQ(PBS_HOT, StateSettlingOn(main.AboutB, PBS_HOT)) << "focused and under the mouse";
  winetest::MoveMouseTo(CentreOf(main.CHlist));
  EXPECT_EQ(PBS_DEFAULTED, StateSettlingOn(main.AboutB, PBS_DEFAULTED)) << "focused alone";

  theme.active = false;
  const auto painted = [this](bool focused, bool pressed) {
    focused ? main.AboutB.Focus() : main.Reg.Focus();
    SendMessageA(main.AboutB.Handle(), BM_SETSTATE, pressed ? TRUE : FALSE, 0);
    PumpMessages();
    return PaintedClient(main.AboutB);
  };
  const std::vector<std::uint32_t> both = painted(true, true);
  const std::vector<std::uint32_t> pressedAlone = painted(false, true);
  EXPECT_NE(pressedAlone, both) << "the classic pressed face shows the focus mark";
  EXPECT_EQ(pressedAlone.back() & 0xFFFFFF, both.back() & 0xFFFFFF)
      << "the classic focused face is pressed in, its light edge at the bottom right";
  EXPECT_NE(painted(true, false).back() & 0xFFFFFF, both.back() & 0xFFFFFF);
  SendMessageA(main.AboutB.Handle(), BM_SETSTATE, FALSE, 0);
}

}  // namespace
