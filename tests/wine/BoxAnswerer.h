#pragma once

// Modal boxes met by the window tests, and their answers.

#include "tests/wine/WineTestSupport.h"

#include <windows.h>

#include <deque>
#include <source_location>
#include <string>
#include <vector>

namespace winetest {

// What a test saw of one modal box: its caption and the texts of its static controls.
struct SeenBox {
  std::string caption;
  std::string text;
  SystemIcon icon = SystemIcon::None;
  bool hasStopIcon = false;  // the error icon, which the failure report shows
  RECT bounds = {0, 0, 0, 0};
  std::vector<std::string> buttons;
  // The test had queued an answer for it, and the box had the button the answer presses.
  bool expected = false;
  // The key typed to answer it did not close it; it was closed through its title bar.
  bool keyLeftOpen = false;
};

// Watches this thread for modal boxes (the program's message dialogs and failure reports) as
// they open, notes what they show and answers them as a user would: by pressing a button with
// the given caption, by a key posted to it or typed on the keyboard, or by the title bar's close
// box. The answers are queued before
// the boxes come, one per box, in order; a box is expected only if an answer waits for it.
//
// A box that finds no answer waiting, or not the button its answer presses, is closed through
// its title bar and is unexpected: it fails the test, once, when the answerer reports (the
// window fixtures do it in their tear-down) or else ends, with every such box's caption and
// text. So does an answer that no box took. An answerer made while another is watching takes
// the boxes until it ends, and then gives them back to the other one.
class BoxAnswerer {
 public:
  enum class Kind { PressButton, Key, TypedKey, CloseBox };
  struct Answer {
    Kind kind;
    std::string button;  // for PressButton
    WPARAM key = 0;      // for Key and TypedKey
  };

  explicit BoxAnswerer(std::source_location made = std::source_location::current());
  ~BoxAnswerer();
  BoxAnswerer(const BoxAnswerer&) = delete;
  BoxAnswerer& operator=(const BoxAnswerer&) = delete;

  void Press(const std::string& buttonCaption);
  void PressKey(WPARAM key);
  // A key typed on the keyboard: real input through the system's input queue, once the box is
  // open and has the focus. A box the key leaves open is closed through its title bar after
  // 5 s, and seen as keyLeftOpen.
  void TypeKey(WORD key);
  void CloseByTitleBar();

  const std::vector<SeenBox>& Seen() const { return seen_; }
  std::vector<std::string> SeenTexts() const;

  // Fails the current test for the boxes it did not expect and the answers no box took, if
  // there are any that were not reported yet.
  void ReportSurprises(std::source_location where = std::source_location::current());

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);
  // Kills a one-shot thread timer; the answerer whose timer in slot it still is, if any.
  static BoxAnswerer* EndTimer(UINT_PTR timer, UINT_PTR BoxAnswerer::*slot);
  static void CALLBACK TypeIntoBox(HWND, UINT, UINT_PTR timer, DWORD);
  static void CALLBACK CloseIfStillOpen(HWND, UINT, UINT_PTR timer, DWORD);
  void OnActivate(HWND box);

  HHOOK hook_;
  BoxAnswerer* outer_;
  std::source_location made_;
  std::deque<Answer> answers_;
  std::vector<SeenBox> seen_;
  // What went otherwise than expected and is not reported yet.
  std::vector<std::string> surprises_;
  // The box a key is typed into, and the thread timers that type it and then look whether the
  // box closed.
  HWND typedBox_ = nullptr;
  WORD typedKey_ = 0;
  UINT_PTR typing_ = 0;
  UINT_PTR watchdog_ = 0;
};

}  // namespace winetest
