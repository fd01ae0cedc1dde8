#pragma once

// Support for tests that drive the program's real windows and the real registry under Wine.

#include <windows.h>

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace winetest {

// Dispatches the next message waiting for this thread, if there is one, or else hands an
// event that is set to the application, the way the program's loop does; whether there was
// either.
bool DispatchNextMessage();

// Dispatches every message waiting for this thread. Throws if they have not run out after
// ten seconds.
void PumpMessages();

// Keeps dispatching messages for the given time, so that timers can tick.
void PumpMessagesFor(DWORD milliseconds);

// Values and keys under HKEY_LOCAL_MACHINE, written and read with the registry functions.
void WriteValue(const std::string& path, const std::string& name, DWORD type,
                const std::string& bytes);
// The raw bytes of a value; type is REG_NONE when the key or the value is missing.
std::string ReadValue(const std::string& path, const std::string& name, DWORD* type = nullptr);
bool KeyExists(const std::string& path);
void CreateKey(const std::string& path);

// Runs Wine's reg.exe, another program than the one under test, with the arguments, its output
// to the null device, until it ends; its exit code, or ~0 when it cannot be started or takes
// more than 30 s. On 64-bit Windows it is the 32-bit reg.exe, which sees the view of
// HKEY_LOCAL_MACHINE\SOFTWARE that the program sees.
DWORD Reg(const std::string& arguments);
// Another program, as a command line, the same way.
DWORD Run(std::string commandLine);
// reg.exe's name for a key under HKEY_LOCAL_MACHINE, quoted.
std::string Hklm(const std::string& path);
// Deletes the key with everything below it, each key with RegDeleteKeyA from the bottom up.
void DeleteKey(const std::string& path);

// Data strings of 24 bytes, the length the tuner writes, whose flags digit (offset 21) varies.
std::string DataFor(int channel);

// Channels 0 to count - 1 named "Station n", with the data strings of DataFor.
struct StationList {
  std::vector<std::string> names;
  std::vector<std::string> data;
};
StationList Stations(int count);

// A key of its own under HKEY_LOCAL_MACHINE\SOFTWARE\Corvane Tests, removed with everything
// below it when the test ends. Values are written and read with the registry functions
// themselves, never through the program's own code.
class TestKey {
 public:
  explicit TestKey(const std::string& name);
  ~TestKey();
  TestKey(const TestKey&) = delete;
  TestKey& operator=(const TestKey&) = delete;

  // The key's path under HKEY_LOCAL_MACHINE, as the program's path box takes it.
  const std::string& Path() const { return path_; }

  void SetValue(const std::string& subKey, const std::string& name, DWORD type,
                const std::string& bytes) const;
  void SetDword(const std::string& subKey, const std::string& name, DWORD value) const;
  // A REG_SZ with its terminating NUL.
  void SetString(const std::string& subKey, const std::string& name,
                 const std::string& text) const;
  // Channel keys 0 to count - 1 with the given names and data strings, and "Channel Range".
  void SeedChannels(const std::vector<std::string>& names,
                    const std::vector<std::string>& data) const;
  void SeedChannels(const StationList& list) const { SeedChannels(list.names, list.data); }

  bool HasKey(const std::string& subKey) const;
  // The raw bytes of a value; type is REG_NONE when the value is missing.
  std::string Value(const std::string& subKey, const std::string& name, DWORD* type = nullptr) const;

 private:
  std::string PathOf(const std::string& subKey) const;

  std::string path_;
};

// A bitmap like the screen's, with a memory device context that draws on it.
class ScreenLikeBitmap {
 public:
  explicit ScreenLikeBitmap(SIZE size);
  ~ScreenLikeBitmap();
  ScreenLikeBitmap(const ScreenLikeBitmap&) = delete;
  ScreenLikeBitmap& operator=(const ScreenLikeBitmap&) = delete;

  HDC Dc() const { return dc_; }

  // Its pixels as ScreenPixels gives them; the bitmap must not be selected while they are
  // read.
  std::vector<std::uint32_t> Pixels();

 private:
  SIZE size_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ previous_;
};

// What the screen shows in a rectangle: its pixels at 32 bits each (0x00RRGGBB), top row
// first.
std::vector<std::uint32_t> ScreenPixels(POINT at, SIZE size);
COLORREF ColourOf(std::uint32_t pixel);

// The system's icons that boxes show, told apart by their pictures.
enum class SystemIcon { None, Error, Warning, Question, Information, Other };

void PrintTo(SystemIcon icon, std::ostream* out);

// Which system icon an icon of this process is: a box may load its own copy of one, whose
// handle differs from the system's shared one while its picture is the same.
SystemIcon SystemIconOf(HICON icon);

// Which system icon a static control shows on the screen. Icon handles belong to their
// process, so for another process's window the picture on the screen is all there is to
// compare. The control must be painted and uncovered.
SystemIcon SystemIconShownBy(HWND iconControl);

// Presses a push button as the dialog manager does for a click: the button's own message.
void Click(HWND button);

// Real input, through the system's input queue, to the window under the mouse or with the focus.
void ClickAt(POINT screen);
void DoubleClickAt(POINT screen);
// A right click, with keys typed straight after it: a menu that the click opens runs its own
// loop, which must find the keys already waiting.
void RightClickThenType(POINT screen, const std::vector<WORD>& keys);
void TypeKeys(const std::vector<WORD>& keys);
// Types the text, each character with the key that makes it and Shift where it needs it.
void TypeText(const std::string& text);

// One key going down or up, handled before the next comes, as when a person types.
struct Stroke {
  WORD key;
  bool down;
};
inline Stroke Down(WORD key) {
  return {key, true};
}
inline Stroke Up(WORD key) {
  return {key, false};
}
void Type(const std::vector<Stroke>& strokes);

// Real mouse input through the system's input queue, one event at a time, each handled
// before the next goes in, as a hand on the mouse makes them.
enum class MouseButton { Left, Right };
// An input that moves the mouse to a place of the screen and, with it, changes the buttons
// named by the MOUSEEVENTF_ flags.
INPUT MouseInputAt(POINT screen, DWORD buttons = 0);
void MoveMouseTo(POINT screen);
void PressMouseButton(MouseButton button);
void ReleaseMouseButton(MouseButton button);
// The last move and the release of the left button as one input, so that both are handled
// before anything else, a timer's tick included, and the release comes where the move went
// even when a late report of the pointer's place puts it back in between.
void ReleaseLeftButtonAt(POINT screen);

// Closes a window as a user does: a click on its title bar's close box, or Alt+Space and "C"
// in its system menu.
void ClickCloseBox(HWND window);
void CloseBySystemMenu(HWND window);

}  // namespace winetest
