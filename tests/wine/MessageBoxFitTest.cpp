// The message box for a text longer than a screen is wide: at the DPI of the test's prefix it
// wraps the text, inside a path as well, keeps it whole and stays inside the work area of the
// main window's monitor.
#include "tests/wine/MainWindowFixture.h"
#include "tests/wine/ScaledLayout.h"

#include "gui/MessageDialog.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

// What the box showed as it opened.
struct SeenBox {
  RECT bounds = {0, 0, 0, 0};
  RECT workArea = {0, 0, 0, 0};
  std::string text;
  int textControls = 0;
  int buttons = 0;
};

SeenBox* seenBox = nullptr;

std::string ClassOf(HWND window) {
  char name[16] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

std::string WholeTextOf(HWND window) {
  std::string text(static_cast<size_t>(GetWindowTextLengthA(window)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

void ReadBox(HWND box) {
  SeenBox& seen = *seenBox;
  GetWindowRect(box, &seen.bounds);
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoA(MonitorFromWindow(GetWindow(box, GW_OWNER), MONITOR_DEFAULTTONEAREST),
                  &monitor);
  seen.workArea = monitor.rcWork;
  for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    if (lstrcmpiA(ClassOf(child).c_str(), "Button") == 0) {
      ++seen.buttons;
    } else if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) {
      ++seen.textControls;
      seen.text = WholeTextOf(child);
      winetest::ExpectWrappedTextFits(child);
    }
  }
  // The buttons and the text inside the client area, clear of each other.
  winetest::ExpectNoOverlapInside(box);
}

LRESULT CALLBACK WatchForBox(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE && seenBox != nullptr && seenBox->textControls == 0) {
    const auto box = reinterpret_cast<HWND>(wParam);
    ReadBox(box);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

std::string Described(const RECT& r) {
  std::ostringstream out;
  out << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << "), "
      << r.right - r.left << " x " << r.bottom - r.top;
  return out.str();
}

// A path of the given length under the tests' key, of parts made from the word.
std::string PathOfLength(size_t length, const std::string& part) {
  std::string path = "SOFTWARE\\Corvane Tests";
  while (path.size() < length) {
    path += "\\" + part;
  }
  path.resize(length);
  return path;
}

class DpiMessageBoxFitTest : public winetest::MainWindowFixture {
 protected:
  SeenBox Show(const std::string& text) {
    boxes.CloseByTitleBar();
    SeenBox seen;
    seenBox = &seen;
    HHOOK hook = SetWindowsHookExA(WH_CBT, &WatchForBox, nullptr, GetCurrentThreadId());
    gui::ShowMessageDialog(main.Handle(), gui::MessageDialogKind::Warning, text);
    UnhookWindowsHookEx(hook);
    seenBox = nullptr;
    return seen;
  }
};

TEST_F(DpiMessageBoxFitTest, ABoxForAPathLongerThanTheScreenWrapsItWholeInsideTheWorkArea) {
  const std::string spaced = PathOfLength(300, "Tuner Channel Key");
  const std::string unbroken = PathOfLength(300, "TunerChannelKey");
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"a path with spaces", "Registry not found: " + spaced},
      {"a path without spaces", "Registry not found: " + unbroken},
      {"the summary of many keys", "Registry not found: 1,997 more keys, from " + unbroken +
                                       "\\3 to " + unbroken + "\\1999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SeenBox seen = Show(c.text);
    ASSERT_EQ(1, seen.textControls) << "no box opened";
    EXPECT_EQ(c.text, seen.text) << "the text, byte for byte";
    EXPECT_EQ(1, seen.buttons);
    EXPECT_TRUE(Inside(seen.bounds, seen.workArea))
        << "the box " << Described(seen.bounds) << " in the work area "
        << Described(seen.workArea) << " at " << winetest::ExpectedDpi() << " DPI";
  }
}

// Taller than the screen, the box keeps its caption and close box on it.
TEST_F(DpiMessageBoxFitTest, ABoxTallerThanTheWorkAreaKeepsItsCaptionInside) {
  std::string text = "Registry not found:";
  for (int line = 0; line < 80; ++line) {
    text += "\n" + PathOfLength(40, "Key") + std::to_string(line);
  }
  const SeenBox seen = Show(text);
  ASSERT_EQ(1, seen.textControls) << "no box opened";
  EXPECT_EQ(text, seen.text);
  EXPECT_EQ(seen.workArea.top, seen.bounds.top) << "the box " << Described(seen.bounds);
  EXPECT_LE(seen.workArea.left, seen.bounds.left);
  EXPECT_GE(seen.workArea.right, seen.bounds.right);
}

}  // namespace
