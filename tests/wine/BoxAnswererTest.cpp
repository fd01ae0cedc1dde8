// The answerer that every window test relies on to meet boxes: what it takes for expected and
// how it fails a test for a box or an answer that went otherwise.
#include "tests/wine/BoxAnswerer.h"

#include "gui/MessageDialog.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

using winetest::BoxAnswerer;

void ShowWarning(const std::string& text) {
  gui::ShowMessageDialog(nullptr, gui::MessageDialogKind::Warning, text);
}

// Closes the boxes of this thread that are still open after a few seconds, so that a box no
// answerer takes fails its case instead of waiting forever.
class BoxRescue {
 public:
  BoxRescue() : timer_(SetTimer(nullptr, 0, 3000, &CloseBoxes)) { rescued_ = 0; }
  ~BoxRescue() { KillTimer(nullptr, timer_); }
  BoxRescue(const BoxRescue&) = delete;
  BoxRescue& operator=(const BoxRescue&) = delete;

  static int Rescued() { return rescued_; }

 private:
  static void CALLBACK CloseBoxes(HWND, UINT, UINT_PTR, DWORD) {
    EnumThreadWindows(GetCurrentThreadId(), &CloseIfBox, 0);
  }
  static BOOL CALLBACK CloseIfBox(HWND window, LPARAM) {
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    if (lstrcmpA(name, "#32770") == 0 && IsWindowVisible(window)) {
      ++rescued_;
      PostMessageA(window, WM_CLOSE, 0, 0);
    }
    return TRUE;
  }

  static int rescued_;
  UINT_PTR timer_;
};

int BoxRescue::rescued_ = 0;

TEST(BoxAnswererTest, ABoxWithAnAnswerQueuedIsExpectedAndAnswered) {
  const BoxRescue rescue;
  BoxAnswerer boxes;
  boxes.Press("OK");
  ShowWarning("Invalid registry name!");
  ASSERT_EQ(1u, boxes.Seen().size());
  EXPECT_TRUE(boxes.Seen()[0].expected);
  EXPECT_EQ(0, BoxRescue::Rescued());
}

TEST(BoxAnswererTest, WhatWentOtherwiseFailsTheTestOnceWithTheBoxesCaptionAndText) {
  const BoxRescue rescue;
  EXPECT_NONFATAL_FAILURE(
      {
        BoxAnswerer boxes;
        ShowWarning("Invalid registry name!");
        EXPECT_FALSE(boxes.Seen().at(0).expected);
      },
      "a box nobody expected, \"Warning\": \"Invalid registry name!\"");
  EXPECT_NONFATAL_FAILURE(
      {
        BoxAnswerer boxes;
        boxes.Press("&Yes");
        ShowWarning("Registry not found");
      },
      "a box without the button \"&Yes\" to press, \"Warning\": \"Registry not found\"");
  EXPECT_NONFATAL_FAILURE(
      {
        BoxAnswerer boxes;
        boxes.Press("OK");
        boxes.PressKey(VK_RETURN);
        ShowWarning("Registry not found");
      },
      "an answer that no box took: the key 13");
  // Reported in a tear-down, a box is not reported again when the answerer ends: the macro
  // takes exactly one failure.
  EXPECT_NONFATAL_FAILURE(
      {
        BoxAnswerer boxes;
        ShowWarning("First");
        boxes.ReportSurprises();
        boxes.Press("OK");
        ShowWarning("Second");
      },
      "\"Warning\": \"First\"");
  EXPECT_EQ(0, BoxRescue::Rescued()) << "every box was closed by the answerer";
}

TEST(BoxAnswererTest, AnAnswererThatEndsGivesTheBoxesBackToTheOneBeforeIt) {
  const BoxRescue rescue;
  BoxAnswerer outer;
  outer.Press("OK");
  {
    BoxAnswerer inner;
    inner.Press("OK");
    ShowWarning("For the inner one");
    EXPECT_EQ(1u, inner.Seen().size());
  }
  ShowWarning("For the outer one");
  EXPECT_EQ(std::vector<std::string>{"For the outer one"}, outer.SeenTexts());
  EXPECT_EQ(0, BoxRescue::Rescued()) << "a box waited for an answer";
}

}  // namespace
