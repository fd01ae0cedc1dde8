/*
 * Answers the modal boxes that open on the test's thread, so that code waiting in a box's message
 * loop can go on. A thread hook sees each dialog as it is about to be activated; the handler
 * records what it shows, takes the next queued answer and posts it, or sets a timer that types a
 * key. The static callbacks reach their object through one shared pointer to the innermost
 * answerer. Mismatches gather as text until they are reported as one test failure.
 */
#include "tests/wine/BoxAnswerer.h"

#include <gtest/gtest.h>

namespace winetest {
namespace {

const char* const AnsweredProperty = "Corvane.Test.Answered";

BoxAnswerer* activeAnswerer = nullptr;

std::string ClassOf(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

std::string TextOf(HWND window) {
  char text[4096] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

HWND ButtonCaptioned(HWND box, const std::string& caption) {
  for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    if (lstrcmpiA(ClassOf(child).c_str(), "Button") == 0 && TextOf(child) == caption) {
      return child;
    }
  }
  return nullptr;
}

}  // namespace

// Each answerer installs its own hook and remembers the one it replaces, so nested answerers must
// end in reverse order of their making.
BoxAnswerer::BoxAnswerer(std::source_location made)
    : hook_(SetWindowsHookExA(WH_CBT, &Hook, nullptr, GetCurrentThreadId())),
      outer_(activeAnswerer),
      made_(made) {
  activeAnswerer = this;
}

BoxAnswerer::~BoxAnswerer() {
  UnhookWindowsHookEx(hook_);
  for (const UINT_PTR timer : {typing_, watchdog_}) {
    if (timer != 0) {
      KillTimer(nullptr, timer);
    }
  }
  activeAnswerer = outer_;
  ReportSurprises(made_);
}

void BoxAnswerer::Press(const std::string& buttonCaption) {
  answers_.push_back({Kind::PressButton, buttonCaption, 0});
}

void BoxAnswerer::PressKey(WPARAM key) {
  answers_.push_back({Kind::Key, "", key});
}

void BoxAnswerer::TypeKey(WORD key) {
  answers_.push_back({Kind::TypedKey, "", key});
}

void BoxAnswerer::CloseByTitleBar() {
  answers_.push_back({Kind::CloseBox, "", 0});
}

std::vector<std::string> BoxAnswerer::SeenTexts() const {
  std::vector<std::string> texts;
  for (const SeenBox& box : seen_) {
    texts.push_back(box.text);
  }
  return texts;
}

namespace {

// Keys appear by virtual-key number, so an unused VK_RETURN reads "the key 13".
std::string Described(const BoxAnswerer::Answer& answer) {
  switch (answer.kind) {
    case BoxAnswerer::Kind::PressButton:
      return "pressing \"" + answer.button + "\"";
    case BoxAnswerer::Kind::Key:
    case BoxAnswerer::Kind::TypedKey:
      return "the key " + std::to_string(answer.key);
    case BoxAnswerer::Kind::CloseBox:
      return "closing by the title bar";
  }
  return {};
}

}  // namespace

// Leftover answers become surprises first. Both lists are then emptied, so a later call, such as
// the destructor's after a tear-down, reports only what came since.
void BoxAnswerer::ReportSurprises(std::source_location where) {
  for (const Answer& answer : answers_) {
    surprises_.push_back("an answer that no box took: " + Described(answer));
  }
  answers_.clear();
  if (surprises_.empty()) {
    return;
  }
  std::string list;
  for (const std::string& surprise : surprises_) {
    list += "\n  " + surprise;
  }
  surprises_.clear();
  ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
      << "Boxes did not go as the test expected:" << list;
}

// The hook runs before the activation takes place. The next hook's result is returned because a
// nonzero value would stop the box from being activated.
LRESULT CALLBACK BoxAnswerer::Hook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE && activeAnswerer != nullptr) {
    activeAnswerer->OnActivate(reinterpret_cast<HWND>(wParam));
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

void BoxAnswerer::OnActivate(HWND box) {
  // With nested answerers the outer hook runs too, through CallNextHookEx, and a box may be
  // activated again later. The property keeps either from using up a second answer for the same
  // box.
  if (ClassOf(box) != "#32770" || GetPropA(box, AnsweredProperty) != nullptr) {
    return;
  }
  SetPropA(box, AnsweredProperty, reinterpret_cast<HANDLE>(1));
  SeenBox seen;
  seen.caption = TextOf(box);
  GetWindowRect(box, &seen.bounds);
  for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    if (lstrcmpiA(ClassOf(child).c_str(), "Button") == 0) {
      seen.buttons.push_back(TextOf(child));
      continue;
    }
    if (lstrcmpiA(ClassOf(child).c_str(), "Static") != 0) {
      continue;
    }
    const auto icon = reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0));
    if (icon != nullptr) {
      seen.icon = SystemIconOf(icon);
      seen.hasStopIcon = seen.icon == SystemIcon::Error;
    } else if (!TextOf(child).empty()) {
      seen.text += TextOf(child);
    }
  }

  const std::string described = "\"" + seen.caption + "\": \"" + seen.text + "\"";
  // Closing is the fallback, since an unanswered box would keep its modal loop, and so the test,
  // waiting.
  Answer answer = {Kind::CloseBox, "", 0};
  if (answers_.empty()) {
    surprises_.push_back("a box nobody expected, " + described);
  } else {
    answer = answers_.front();
    answers_.pop_front();
    seen.expected = true;
  }
  HWND button = answer.kind == Kind::PressButton ? ButtonCaptioned(box, answer.button) : nullptr;
  if (answer.kind == Kind::PressButton && button == nullptr) {
    surprises_.push_back("a box without the button \"" + answer.button + "\" to press, " +
                         described);
    seen.expected = false;
    answer = {Kind::CloseBox, "", 0};
  }
  seen_.push_back(seen);
  // Messages are posted, not sent, because the box is not active yet: its own loop picks them up
  // after the hook returns.
  switch (answer.kind) {
    case Kind::PressButton:
      PostMessageA(button, BM_CLICK, 0, 0);
      break;
    case Kind::Key:
      PostMessageA(box, WM_KEYDOWN, answer.key, 0);
      break;
    case Kind::TypedKey:
      // The box is only being activated: the key goes in from its own loop, once it has the
      // focus.
      typedBox_ = box;
      typedKey_ = static_cast<WORD>(answer.key);
      // Without a window, SetTimer ignores the id passed and returns a new one, which the slot
      // keeps for EndTimer to compare.
      typing_ = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &TypeIntoBox);
      break;
    case Kind::CloseBox:
      PostMessageA(box, WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
  }
}

BoxAnswerer* BoxAnswerer::EndTimer(UINT_PTR timer, UINT_PTR BoxAnswerer::*slot) {
  // Thread timers repeat until killed, so this comes first, even when the slot no longer holds
  // this timer.
  KillTimer(nullptr, timer);
  BoxAnswerer* const answerer = activeAnswerer;
  if (answerer == nullptr || answerer->*slot != timer) {
    return nullptr;
  }
  answerer->*slot = 0;
  return answerer;
}

void CALLBACK BoxAnswerer::TypeIntoBox(HWND, UINT, UINT_PTR timer, DWORD) {
  BoxAnswerer* const answerer = EndTimer(timer, &BoxAnswerer::typing_);
  if (answerer == nullptr) {
    return;
  }
  INPUT strokes[2] = {};
  for (INPUT& stroke : strokes) {
    stroke.type = INPUT_KEYBOARD;
    stroke.ki.wVk = answerer->typedKey_;
  }
  strokes[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, strokes, sizeof(INPUT));
  // An older watchdog must go before its id is overwritten, since the destructor kills only the
  // timers whose ids are still held.
  if (answerer->watchdog_ != 0) {
    KillTimer(nullptr, answerer->watchdog_);
  }
  answerer->watchdog_ = SetTimer(nullptr, 0, 5000, &CloseIfStillOpen);
}

void CALLBACK BoxAnswerer::CloseIfStillOpen(HWND, UINT, UINT_PTR timer, DWORD) {
  BoxAnswerer* const answerer = EndTimer(timer, &BoxAnswerer::watchdog_);
  if (answerer != nullptr && IsWindow(answerer->typedBox_)) {
    answerer->seen_.back().keyLeftOpen = true;
    PostMessageA(answerer->typedBox_, WM_SYSCOMMAND, SC_CLOSE, 0);
  }
}

}  // namespace winetest
