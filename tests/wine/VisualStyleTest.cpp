#include "tests/wine/MainWindowFixture.h"

#include <commctrl.h>

namespace {

using VisualStyleTest = winetest::MainWindowFixture;

// Only the version 6 buttons know their ideal size; the older ones leave the message unanswered.
TEST_F(VisualStyleTest, TheWindowsAreMadeOfVersionSixCommonControls) {
  for (const gui::Control* control :
       {static_cast<const gui::Control*>(&main.ReadB), static_cast<const gui::Control*>(&main.upB),
        static_cast<const gui::Control*>(&edit.listCB)}) {
    SCOPED_TRACE(control->Id());
    SIZE ideal = {-1, -1};
    EXPECT_NE(0, SendMessageA(control->Handle(), BCM_GETIDEALSIZE, 0,
                              reinterpret_cast<LPARAM>(&ideal)));
    EXPECT_GT(ideal.cx, 0);
  }
}

}  // namespace
