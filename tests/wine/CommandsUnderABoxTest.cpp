// While a box or dialog of the program is open, no command of the window under it runs,
// however another program asks for one: automation and accessibility tools press buttons by
// sending them messages from threads of their own.
#include "tests/wine/MainWindowFixture.h"

#include <commctrl.h>

namespace {

using winetest::Down;
using winetest::PumpMessages;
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

// Presses a button by message from another thread while the first box of this thread opens.
class PressWhileABoxOpens {
 public:
  explicit PressWhileABoxOpens(HWND button)
      : hook_(SetWindowsHookExA(WH_CBT, &Hook, nullptr, GetCurrentThreadId())) {
    button_ = button;
    ownerEnabled_ = true;
    pressed_ = false;
  }
  ~PressWhileABoxOpens() { UnhookWindowsHookEx(hook_); }
  PressWhileABoxOpens(const PressWhileABoxOpens&) = delete;
  PressWhileABoxOpens& operator=(const PressWhileABoxOpens&) = delete;

  static bool Pressed() { return pressed_; }
  // Whether the window the box speaks for was still enabled while it was up.
  static bool OwnerEnabled() { return ownerEnabled_; }

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE && !pressed_) {
      pressed_ = true;
      ownerEnabled_ = IsWindowEnabled(GetWindow(reinterpret_cast<HWND>(wParam), GW_OWNER)) != FALSE;
      SendFromAnotherThread(button_, BM_CLICK, 0, 0);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }

  static HWND button_;
  static bool ownerEnabled_;
  static bool pressed_;
  HHOOK hook_;
};

HWND PressWhileABoxOpens::button_ = nullptr;
bool PressWhileABoxOpens::ownerEnabled_ = true;
bool PressWhileABoxOpens::pressed_ = false;

class CommandsUnderABoxTest : public winetest::MainWindowFixture {};

TEST_F(CommandsUnderABoxTest, AReadPressedByAnotherThreadUnderABoxOpensNoSecondOne) {
  main.Reg.SetText(key.Path() + "\\nothing here");
  boxes.Press("OK");
  {
    const PressWhileABoxOpens press(main.ReadB.Handle());
    Read();
    ASSERT_TRUE(PressWhileABoxOpens::Pressed()) << "no box opened";
    EXPECT_FALSE(PressWhileABoxOpens::OwnerEnabled()) << "the box disables the main window";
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

// With the properties open over the main window, neither a click sent to Read, nor a double
// click sent to the list, nor Alt+Down posted to it does anything there.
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
