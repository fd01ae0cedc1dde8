#include "tests/wine/MainWindowFixture.h"
#include "ui/res/resource.h"

namespace {

using ProgramIconTest = winetest::MainWindowFixture;

SIZE IconSize(HICON icon) {
  ICONINFO info = {};
  if (icon == nullptr || !GetIconInfo(icon, &info)) {
    return {0, 0};
  }
  BITMAP mask = {};
  GetObjectA(info.hbmMask, sizeof mask, &mask);
  DeleteObject(info.hbmMask);
  if (info.hbmColor != nullptr) {
    DeleteObject(info.hbmColor);
  }
  return {mask.bmWidth, mask.bmHeight};
}

// The header of the image the system picks from the program's icon for a size, as it does
// when it loads the icon at that size.
BITMAPINFOHEADER PickedImage(int size) {
  BITMAPINFOHEADER header = {};
  HMODULE program = GetModuleHandleA(nullptr);
  HRSRC group = FindResourceA(program, MAKEINTRESOURCEA(IDI_PROGRAM), MAKEINTRESOURCEA(14));
  if (group == nullptr) {
    return header;
  }
  auto* directory = static_cast<BYTE*>(LockResource(LoadResource(program, group)));
  const int id = LookupIconIdFromDirectoryEx(directory, TRUE, size, size, 0);
  HRSRC image = FindResourceA(program, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(3));
  if (image == nullptr || SizeofResource(program, image) < sizeof header) {
    return header;
  }
  CopyMemory(&header, LockResource(LoadResource(program, image)), sizeof header);
  return header;
}

TEST_F(ProgramIconTest, TheWindowsShowTheLargeAndTheSmallIconEachAtItsSize) {
  const int large = GetSystemMetrics(SM_CXICON);
  const int small = GetSystemMetrics(SM_CXSMICON);
  for (HWND window : {main.Handle(), edit.Handle(), about.Handle()}) {
    SCOPED_TRACE(window);
    const SIZE largeIcon = IconSize(reinterpret_cast<HICON>(GetClassLongPtrA(window, GCLP_HICON)));
    const SIZE smallIcon =
        IconSize(reinterpret_cast<HICON>(GetClassLongPtrA(window, GCLP_HICONSM)));
    EXPECT_EQ(large, largeIcon.cx);
    EXPECT_EQ(large, largeIcon.cy);
    EXPECT_EQ(small, smallIcon.cx);
    EXPECT_EQ(small, smallIcon.cy);
  }
}

// Each size the system asks for on a full-colour display has a picture drawn for it, rather
// than one stretched from another size or the one for 16-colour displays. (Wine picks the
// most colours whatever it is asked, so the 16-colour pictures are the exe check's part.)
TEST_F(ProgramIconTest, TheSystemFindsAPictureOfManyColoursDrawnForEachSize) {
  const struct {
    int size;
    WORD bits;
  } cases[] = {{16, 32}, {24, 8}, {32, 8}, {48, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    const BITMAPINFOHEADER picked = PickedImage(c.size);
    EXPECT_EQ(c.size, picked.biWidth);
    EXPECT_EQ(2 * c.size, picked.biHeight);  // the colour bits and the mask
    EXPECT_EQ(c.bits, picked.biBitCount);
  }
}

}  // namespace
