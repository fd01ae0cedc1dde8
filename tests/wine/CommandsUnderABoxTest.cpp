// While a box or dialog of the program is open, no command of the window under it runs,
// however another program asks for one: automation and accessibility tools press buttons by
// sending them messages from threads of their own.
#include "gui/Application.h"
#include "gui/Clipboard.h"
#include "tests/wine/MainWindowFixture.h"
#include "tests/wine/MenuWatch.h"

#include <commctrl.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

using winetest::Down;
using winetest::PumpMessages;
using winetest::TypeKeys;
using winetest::Type;
using winetest::Up;

struct Sent {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

DWORD WINAPI SendIt(void* parameter) {
  const Sent& sent = *static_cast<const Sent*>(parameter);
  SendMessageA(sent.window, sent.message, sent.wParam, sent.lParam);
  return 0;
}

// Sends the message from a thread of its own, as another program's tool does, and waits until
// this thread has handled it.
void SendFromAnotherThread(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Sent sent = {window, message, wParam, lParam};
  HANDLE thread = CreateThread(nullptr, 0, &SendIt, &sent, 0, nullptr);
  ASSERT_NE(nullptr, thread);
  while (MsgWaitForMultipleObjects(1, &thread, FALSE, 10000, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
    MSG waiting;
    PeekMessageA(&waiting, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread, 0)) << "the message was not handled";
  CloseHandle(thread);
}

// Presses a button by message from another thread, once or more, while the first box or
// dialog of this thread opens.
class PressWhileABoxOpens {
 public:
  explicit PressWhileABoxOpens(HWND button, int times = 1)
      : hook_(SetWindowsHookExA(WH_CBT, &Hook, nullptr, GetCurrentThreadId())) {
    button_ = button;
    times_ = times;
    windowEnabled_ = true;
    pressed_ = false;
  }
  ~PressWhileABoxOpens() { UnhookWindowsHookEx(hook_); }
  PressWhileABoxOpens(const PressWhileABoxOpens&) = delete;
  PressWhileABoxOpens& operator=(const PressWhileABoxOpens&) = delete;

  static bool Pressed() { return pressed_; }
  // Whether the button's window was still enabled while the box was up.
  static bool WindowEnabled() { return windowEnabled_; }

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE && !pressed_) {
      pressed_ = true;
      windowEnabled_ = IsWindowEnabled(GetAncestor(button_, GA_ROOT)) != FALSE;
      for (int press = 0; press < times_; ++press) {
        SendFromAnotherThread(button_, BM_CLICK, 0, 0);
      }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }

  static HWND button_;
  static int times_;
  static bool windowEnabled_;
  static bool pressed_;
  HHOOK hook_;
};

HWND PressWhileABoxOpens::button_ = nullptr;
int PressWhileABoxOpens::times_ = 1;
bool PressWhileABoxOpens::windowEnabled_ = true;
bool PressWhileABoxOpens::pressed_ = false;

// A window of another thread, as of another program, in the foreground: this thread has no
// active window while it lasts.
class ForegroundElsewhere {
 public:
  ForegroundElsewhere()
      : ready_(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
        thread_(CreateThread(nullptr, 0, &Run, this, 0, &threadId_)) {
    WaitForSingleObject(ready_, 10000);
    PumpMessages();
  }
  ~ForegroundElsewhere() {
    PostThreadMessageA(threadId_, WM_QUIT, 0, 0);
    WaitForSingleObject(thread_, 10000);
    CloseHandle(thread_);
    CloseHandle(ready_);
  }
  ForegroundElsewhere(const ForegroundElsewhere&) = delete;
  ForegroundElsewhere& operator=(const ForegroundElsewhere&) = delete;

 private:
  static DWORD WINAPI Run(void* parameter) {
    auto& self = *static_cast<ForegroundElsewhere*>(parameter);
    HWND window = CreateWindowExA(0, "STATIC", "Another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                  0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    SetForegroundWindow(window);
    SetEvent(self.ready_);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
      DispatchMessageA(&message);
    }
    DestroyWindow(window);
    return 0;
  }

  HANDLE ready_;
  DWORD threadId_ = 0;
  HANDLE thread_;
};

using winetest::MenuWatch;

// Presses buttons by message from another thread, once the thread's menu is open, then closes
// the menu.
class PressWhileTheMenuIsOpen {
 public:
  explicit PressWhileTheMenuIsOpen(std::vector<HWND> buttons)
      : timer_(SetTimer(nullptr, 0, 10, &Check)) {
    buttons_ = std::move(buttons);
    pressed_ = false;
  }
  ~PressWhileTheMenuIsOpen() { KillTimer(nullptr, timer_); }
  PressWhileTheMenuIsOpen(const PressWhileTheMenuIsOpen&) = delete;
  PressWhileTheMenuIsOpen& operator=(const PressWhileTheMenuIsOpen&) = delete;

  static bool Pressed() { return pressed_; }

 private:
  static void CALLBACK Check(HWND, UINT, UINT_PTR, DWORD) {
    GUITHREADINFO thread = {};
    thread.cbSize = sizeof thread;
    GetGUIThreadInfo(GetCurrentThreadId(), &thread);
    if ((thread.flags & GUI_INMENUMODE) != 0 && !pressed_) {
      pressed_ = true;
      for (HWND button : buttons_) {
        SendFromAnotherThread(button, BM_CLICK, 0, 0);
      }
      EndMenu();
    }
  }

  inline static std::vector<HWND> buttons_;
  inline static bool pressed_ = false;
  UINT_PTR timer_;
};

class CommandsUnderABoxTest : public winetest::MainWindowFixture {};

TEST_F(CommandsUnderABoxTest, AReadPressedByAnotherThreadUnderABoxOpensNoSecondOne) {
  main.Reg.SetText(key.Path() + "\\nothing here");
  boxes.Press("OK");
  {
    const PressWhileABoxOpens press(main.ReadB.Handle());
    Read();
    ASSERT_TRUE(PressWhileABoxOpens::Pressed()) << "no box opened";
    EXPECT_FALSE(PressWhileABoxOpens::WindowEnabled()) << "the box disables the main window";
  }
  EXPECT_EQ(std::vector<std::string>{"Invalid registry name!"}, boxes.SeenTexts());
  ASSERT_TRUE(main.IsEnabled());

  // The window answers the keyboard again: Alt+R reads, Tab moves the focus on.
  SetForegroundWindow(main.Handle());
  main.Reg.Focus();
  PumpMessages();
  boxes.Press("OK");
  Type({Down(VK_MENU), Down('R'), Up('R'), Up(VK_MENU)});
  PumpMessages();
  EXPECT_EQ(2u, boxes.Seen().size()) << "Alt+R read the path again";
  main.Reg.Focus();
  PumpMessages();
  Type({Down(VK_TAB), Up(VK_TAB)});
  PumpMessages();
  EXPECT_NE(main.Reg.Handle(), GetFocus());
  EXPECT_TRUE(IsChild(main.Handle(), GetFocus())) << "Tab moved the focus within the window";
}

// Under every box and dialog of the program, the arrows that another program presses move
// nothing: under "Save anyway?" the list written is the one the user said Yes to.
TEST_F(CommandsUnderABoxTest, ArrowsPressedByAnotherThreadUnderABoxOrDialogMoveNothing) {
  struct Case {
    const char* name;
    channels::CommandId command;
    // Done before the command: a box it opens is answered meanwhile.
    std::function<void()> prepare;
    // Closes the dialog that the command left open.
    std::function<void()> close;
  };
  const auto nothing = [] {};
  const Case cases[] = {
      {"Save anyway?", channels::SaveCommand,
       [&] {
         key.SetString("4", "Channel Name", "Renamed meanwhile");
         boxes.Press("&Yes");
       },
       nothing},
      {"About", channels::AboutCommand, nothing, [&] { winetest::Click(about.okAB.Handle()); }},
      {"Move to", channels::MoveToNumberCommand, nothing,
       [&] { winetest::Click(moveTo.cancelLB.Handle()); }},
      {"Find", channels::FindCommand, nothing, [&] { winetest::Click(find.cancelLB.Handle()); }},
      {"properties", channels::PropertiesCommand, nothing,
       [&] { winetest::Click(edit.cancelEB.Handle()); }},
      {"the warning after a paste", channels::PasteCommand,
       [&] {
         gui::PutOnClipboard(main.Handle(), "Station 0\r\nNo such channel\r\n");
         boxes.Press("OK");
       },
       nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Seed(5);
    Read();
    SelectRow(1);
    main.MoveChannelDown();
    const std::vector<std::string> approved = Names();
    c.prepare();
    {
      const PressWhileABoxOpens press(main.downB.Handle(), 3);
      main.RunCommand(c.command);
      ASSERT_TRUE(PressWhileABoxOpens::Pressed()) << "nothing opened";
      EXPECT_FALSE(PressWhileABoxOpens::WindowEnabled());
      c.close();
      PumpMessages();
    }
    EXPECT_TRUE(main.IsEnabled());
    EXPECT_EQ(approved, Names());
    EXPECT_EQ(2, main.CHlist.SelectedRow());
    EXPECT_FALSE(main.Session().Hold().IsUnderWay());
    if (c.command == channels::SaveCommand) {
      for (int channel = 0; channel < 5; ++channel) {
        EXPECT_EQ(approved[static_cast<size_t>(channel)] + '\0',
                  key.Value(std::to_string(channel), "Channel Name"))
            << "the order said Yes to is the one written, channel " << channel;
      }
    }
  }
}

// Under the list's menu neither a Save nor a Read that another program presses runs: nothing is
// written, and the edits not saved stay.
TEST_F(CommandsUnderABoxTest, SaveAndReadPressedByAnotherThreadUnderTheListsMenuRunNothing) {
  Seed(5);
  Read();
  SelectRow(1);
  main.MoveChannelDown();
  const std::vector<std::string> edited = Names();
  FocusList();
  {
    const PressWhileTheMenuIsOpen press({main.SaveB.Handle(), main.ReadB.Handle()});
    TypeKeys({VK_SHIFT, VK_F10});
    PumpMessages();
    ASSERT_TRUE(PressWhileTheMenuIsOpen::Pressed()) << "no menu opened";
  }
  EXPECT_EQ(edited, Names()) << "Read ran under the menu";
  EXPECT_TRUE(main.SaveB.IsEnabled());
  EXPECT_EQ(std::string("Station 1") + '\0', key.Value("1", "Channel Name"))
      << "Save ran under the menu";
  EXPECT_TRUE(boxes.Seen().empty());
}

// The failure report, shown while another program is in front and the program has no active
// window to own it, holds the program's windows back all the same.
TEST_F(CommandsUnderABoxTest, TheFailureReportHoldsTheWindowBackWithNoActiveWindowToOwnIt) {
  main.Reg.SetText(key.Path() + "\\nothing here");
  const ForegroundElsewhere other;
  ASSERT_EQ(nullptr, GetActiveWindow());
  boxes.Press("OK");
  {
    const PressWhileABoxOpens press(main.ReadB.Handle());
    gui::Application::Current().ReportFailure("Range check error");
    ASSERT_TRUE(PressWhileABoxOpens::Pressed()) << "no box opened";
    EXPECT_FALSE(PressWhileABoxOpens::WindowEnabled()) << "the report disables the main window";
  }
  EXPECT_EQ(std::vector<std::string>{"Range check error."}, boxes.SeenTexts());
  EXPECT_TRUE(main.IsEnabled());
}

// With the properties open over the main window, neither a click sent to Read, nor a double
// click or the menu key's request sent to the list, nor Alt+Down posted to it does anything
// there.
TEST_F(CommandsUnderABoxTest, NothingPressedByMessageRunsWhileThePropertiesAreOpen) {
  Seed(3);
  Read();
  DoubleClickRow(1);
  ASSERT_TRUE(edit.IsVisible());
  ASSERT_FALSE(main.IsEnabled());
  key.SetString("0", "Channel Name", "Renamed meanwhile");
  const std::vector<std::string> before = Names();

  SendFromAnotherThread(main.ReadB.Handle(), BM_CLICK, 0, 0);
  PumpMessages();
  EXPECT_EQ(before, Names()) << "Read ran under the dialog";
  const auto readId = static_cast<WORD>(main.ReadB.Id());
  SendFromAnotherThread(main.Handle(), WM_COMMAND, MAKEWPARAM(readId, BN_CLICKED),
                        reinterpret_cast<LPARAM>(main.ReadB.Handle()));
  PumpMessages();
  EXPECT_EQ(before, Names()) << "Read's command ran under the dialog";
  // Opened again, the properties would show the channel's name over what the user typed.
  edit.NameE.SetText("Typed in the dialog");
  const POINT row = RowCentre(1);
  SendFromAnotherThread(main.CHlist.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON,
                        MAKELPARAM(row.x, row.y));
  SendFromAnotherThread(main.CHlist.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(row.x, row.y));
  PumpMessages();
  EXPECT_EQ("Typed in the dialog", edit.NameE.Text()) << "a double click opened the properties again";
  {
    const MenuWatch menu;
    // The menu key's request, which has no place of the mouse.
    SendFromAnotherThread(main.CHlist.Handle(), WM_CONTEXTMENU,
                          reinterpret_cast<WPARAM>(main.CHlist.Handle()), -1);
    PumpMessages();
    EXPECT_FALSE(MenuWatch::Seen()) << "the list's menu opened under the dialog";
  }
  // Alt held: the context bit of a system key; a release has the previous state and
  // transition bits as well.
  const LPARAM altDown = 1 | (1 << 29);
  PostMessageA(main.CHlist.Handle(), WM_SYSKEYDOWN, VK_DOWN, altDown);
  PostMessageA(main.CHlist.Handle(), WM_SYSKEYUP, VK_DOWN,
               static_cast<LPARAM>(static_cast<DWORD>(altDown) | 0xC0000000u));
  PumpMessages();
  EXPECT_EQ(before, Names()) << "Alt+Down moved a channel under the dialog";
  EXPECT_TRUE(edit.IsVisible());
  EXPECT_TRUE(boxes.Seen().empty());

  winetest::Click(edit.cancelEB.Handle());
  PumpMessages();
}

}  // namespace
