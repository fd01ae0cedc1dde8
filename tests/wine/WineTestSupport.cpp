/*
 * Gives tests access to a program's message queue, to the registry, and to the screen with its
 * mouse and keyboard. Input helpers build INPUT records, hand them to SendInput and then pump
 * messages for a set time, so that the windows can react before the call returns. All pumping goes
 * through PumpMessages, which drains the queue and throws if it does not run dry. Registry helpers
 * work on paths under HKEY_LOCAL_MACHINE, and TestKey builds on them. Icons are recognised by
 * comparing pixels. The variable hand carries the pointer's intended place between mouse calls, so
 * a move or a click must come before PressMouseButton.
 */
#include "tests/wine/WineTestSupport.h"

#include "gui/Application.h"

#include <ostream>
#include <stdexcept>

namespace winetest {
namespace {

// Parent of every TestKey. Creating a key below it creates it too when it is missing; the TestKey
// destructor leaves it in place.
const char* const TestRoot = "SOFTWARE\\Corvane Tests";

// In milliseconds; PumpMessages divides it by 1000 for its error text.
const DWORD MessageFloodLimit = 10000;

// Registry functions return their error code instead of leaving it to GetLastError, so the status
// itself goes into the text, as in "Creating X failed with 5".
void Check(LONG status, const std::string& what) {
  if (status != ERROR_SUCCESS) {
    throw std::runtime_error(what + " failed with " + std::to_string(status));
  }
}

// The subkeys are listed before any goes: one that cannot be deleted would otherwise stay
// first in the list for ever.
void DeleteTree(HKEY parent, const std::string& name) {
  HKEY key = nullptr;
  // A key that is missing or cannot be opened is passed over without an error, so callers may
  // delete what was never created.
  if (RegOpenKeyExA(parent, name.c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) {
    return;
  }
  std::vector<std::string> children;
  // Key names have at most 255 characters, which leaves room for the NUL.
  char child[256];
  DWORD length = sizeof child;
  // The number of names found so far is also the next index to ask for. This holds only because
  // nothing is deleted during the listing.
  while (RegEnumKeyExA(key, static_cast<DWORD>(children.size()), child, &length, nullptr,
                       nullptr, nullptr, nullptr) == ERROR_SUCCESS) {
    children.emplace_back(child, length);
    // The call has replaced length with that of the name it found. Without the reset, a longer
    // name after a short one would not fit and would end the listing early.
    length = sizeof child;
  }
  // RegDeleteKeyA refuses a key that still has subkeys, so the children go first.
  for (const std::string& each : children) {
    DeleteTree(key, each);
  }
  // A deleted key lingers until its last handle is closed, so this one is closed before the
  // deletion.
  RegCloseKey(key);
  RegDeleteKeyA(parent, name.c_str());
}

struct SystemIconId {
  SystemIcon icon;
  WORD id;
};

const SystemIconId SystemIconIds[] = {
    {SystemIcon::Error, 32513},        // IDI_ERROR
    {SystemIcon::Warning, 32515},      // IDI_WARNING
    {SystemIcon::Question, 32514},     // IDI_QUESTION
    {SystemIcon::Information, 32516},  // IDI_INFORMATION
};

HICON LoadSystemIcon(WORD id) {
  // A null module asks for the system's predefined icons. They are shared, so nobody destroys
  // them.
  return LoadIconA(nullptr, MAKEINTRESOURCEA(id));
}

// A bitmap's pixels at 32 bits each, top row first; empty if it cannot be read.
std::vector<std::uint32_t> PixelsOf(HBITMAP bitmap, SIZE size) {
  BITMAPINFO format = {};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = size.cx;
  // A negative height asks for the top row first; a positive one would give the rows from the
  // bottom up.
  format.bmiHeader.biHeight = -size.cy;
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  // Rows at 32 bits a pixel need no padding, so width times height is the exact size.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size.cx * size.cy));
  HDC screen = GetDC(nullptr);
  const int lines = GetDIBits(screen, bitmap, 0, static_cast<UINT>(size.cy), pixels.data(),
                              &format, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  // GetDIBits returns the number of rows it copied; anything short of the full height counts as
  // unreadable.
  return lines == size.cy ? pixels : std::vector<std::uint32_t>{};
}

SIZE SizeOf(HBITMAP bitmap) {
  BITMAP header = {};
  // The header starts zeroed, so a bitmap that cannot be queried gets the size 0 by 0, for which
  // PixelsOf returns an empty list.
  GetObjectA(bitmap, sizeof header, &header);
  return {header.bmWidth, header.bmHeight};
}

// An icon's picture: its mask and then its colour bitmap, pixel by pixel.
std::vector<std::uint32_t> PictureOf(HICON icon) {
  ICONINFO parts = {};
  // GetIconInfo creates new bitmaps for the mask and the colours, which belong to the caller;
  // hence the DeleteObject calls below.
  if (icon == nullptr || !GetIconInfo(icon, &parts)) {
    return {};
  }
  std::vector<std::uint32_t> picture = PixelsOf(parts.hbmMask, SizeOf(parts.hbmMask));
  DeleteObject(parts.hbmMask);
  // A black and white icon has no colour bitmap: its mask is twice as high and holds both halves.
  if (parts.hbmColor != nullptr) {
    const std::vector<std::uint32_t> colour = PixelsOf(parts.hbmColor, SizeOf(parts.hbmColor));
    picture.insert(picture.end(), colour.begin(), colour.end());
    DeleteObject(parts.hbmColor);
  }
  return picture;
}

}  // namespace

// The bitmap is made to match the screen and not dc_, because a new memory context holds a
// monochrome bitmap and a match for that would be monochrome too.
ScreenLikeBitmap::ScreenLikeBitmap(SIZE size) : size_(size) {
  HDC screen = GetDC(nullptr);
  dc_ = CreateCompatibleDC(screen);
  bitmap_ = CreateCompatibleBitmap(screen, size.cx, size.cy);
  ReleaseDC(nullptr, screen);
  previous_ = SelectObject(dc_, bitmap_);
}

ScreenLikeBitmap::~ScreenLikeBitmap() {
  // A bitmap cannot be deleted while it is selected, so the context gets its first one back before
  // anything is freed.
  SelectObject(dc_, previous_);
  DeleteObject(bitmap_);
  DeleteDC(dc_);
}

std::vector<std::uint32_t> ScreenLikeBitmap::Pixels() {
  SelectObject(dc_, previous_);
  std::vector<std::uint32_t> pixels = PixelsOf(bitmap_, size_);
  // Selected again so that later drawing through Dc() still lands on this bitmap.
  SelectObject(dc_, bitmap_);
  return pixels;
}

// The place is in screen coordinates. The copy is needed because GetDIBits reads bitmaps, not the
// screen's device context.
std::vector<std::uint32_t> ScreenPixels(POINT at, SIZE size) {
  ScreenLikeBitmap copy(size);
  HDC screen = GetDC(nullptr);
  BitBlt(copy.Dc(), 0, 0, size.cx, size.cy, screen, at.x, at.y, SRCCOPY);
  ReleaseDC(nullptr, screen);
  return copy.Pixels();
}

// A pixel has red in its high byte and blue in its low one, while a COLORREF has them the other
// way round: 0x00FF8000 becomes RGB(255, 128, 0), which is 0x000080FF.
COLORREF ColourOf(std::uint32_t pixel) {
  return RGB(pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF);
}

namespace {

// The icon drawn as a static control draws it, over its client area filled with one colour.
std::vector<std::uint32_t> DrawnOn(HICON icon, SIZE size, COLORREF background) {
  ScreenLikeBitmap drawn(size);
  HBRUSH brush = CreateSolidBrush(background);
  const RECT all = {0, 0, size.cx, size.cy};
  FillRect(drawn.Dc(), &all, brush);
  DeleteObject(brush);
  // DI_NORMAL applies mask and colours together, so the fill stays visible where the icon is
  // transparent. The icon is stretched to the given size.
  DrawIconEx(drawn.Dc(), 0, 0, icon, size.cx, size.cy, 0, nullptr, DI_NORMAL);
  return drawn.Pixels();
}

// Whether the screen shows exactly this icon, drawn over the background that shows through
// it. The background is read where the icon lets it through: a pixel that comes out black
// over black and white over white.
bool ScreenShowsIcon(const std::vector<std::uint32_t>& shown, HICON icon, SIZE size) {
  const std::vector<std::uint32_t> overBlack = DrawnOn(icon, size, RGB(0, 0, 0));
  const std::vector<std::uint32_t> overWhite = DrawnOn(icon, size, RGB(255, 255, 255));
  // Also ends the comparison for a control of no size, whose pixel list is empty.
  if (overBlack.empty() || overWhite.empty() || shown.size() != overBlack.size()) {
    return false;
  }
  for (std::size_t pixel = 0; pixel < shown.size(); ++pixel) {
    // The top byte is no part of the colour and is masked off. A pixel of 0x000000 over black and
    // 0xFFFFFF over white has let both fills through unchanged.
    if ((overBlack[pixel] & 0xFFFFFF) == 0 && (overWhite[pixel] & 0xFFFFFF) == 0xFFFFFF) {
      // The first see-through pixel decides: its colour on the screen is taken as the background
      // of the whole control, and the icon drawn over that must equal the screen in every pixel.
      return DrawnOn(icon, size, ColourOf(shown[pixel])) == shown;
    }
  }
  // An icon without a see-through pixel gives no background to draw on, so it never matches.
  return false;
}

}  // namespace

void PrintTo(SystemIcon icon, std::ostream* out) {
  switch (icon) {
    case SystemIcon::None:
      *out << "no icon";
      break;
    case SystemIcon::Error:
      *out << "the error icon";
      break;
    case SystemIcon::Warning:
      *out << "the warning icon";
      break;
    case SystemIcon::Question:
      *out << "the question icon";
      break;
    case SystemIcon::Information:
      *out << "the information icon";
      break;
    case SystemIcon::Other:
      *out << "an icon that is not the system's";
      break;
  }
}

SystemIcon SystemIconOf(HICON icon) {
  if (icon == nullptr) {
    return SystemIcon::None;
  }
  const std::vector<std::uint32_t> picture = PictureOf(icon);
  for (const SystemIconId& candidate : SystemIconIds) {
    // The check for an empty picture keeps an unreadable icon from matching a system icon that is
    // unreadable too; it ends up as Other.
    if (!picture.empty() && picture == PictureOf(LoadSystemIcon(candidate.id))) {
      return candidate.icon;
    }
  }
  return SystemIcon::Other;
}

SystemIcon SystemIconShownBy(HWND iconControl) {
  RECT client;
  GetClientRect(iconControl, &client);
  // A client rectangle starts at 0, 0, so its right and bottom edges are its width and height.
  const SIZE size = {client.right, client.bottom};
  POINT origin = {0, 0};
  ClientToScreen(iconControl, &origin);
  const std::vector<std::uint32_t> shown = ScreenPixels(origin, size);
  for (const SystemIconId& candidate : SystemIconIds) {
    if (ScreenShowsIcon(shown, LoadSystemIcon(candidate.id), size)) {
      return candidate.icon;
    }
  }
  return SystemIcon::Other;
}

// The events the program's loop waits on are taken as it takes them, between messages.
bool DispatchNextMessage() {
  MSG message;
  // PeekMessageA returns at once when the queue is empty, where GetMessageA would wait. Events get
  // their turn only then, and only if an application exists, so the pump also works without one.
  if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    return gui::Application::Exists() && gui::Application::Current().TakeSetEvent();
  }
  // A quit message is removed but not acted on. It still counts as work done, so pumping goes on
  // with whatever follows it.
  if (message.message != WM_QUIT) {
    gui::Application::Dispatch(message);
  }
  return true;
}

// A window that keeps making work for itself, such as one that asks to be painted again as
// it paints, would keep this loop going for ever: it fails the case instead.
void PumpMessages() {
  const DWORD start = GetTickCount();
  while (DispatchNextMessage()) {
    // Unsigned subtraction stays right when the tick count wraps to 0: from 0xFFFFFFF0 to 0x10 is
    // 32 ms. The test comes after each dispatch, so a handler that never returns is not caught
    // here.
    if (GetTickCount() - start > MessageFloodLimit) {
      throw std::runtime_error("Messages kept coming for " +
                               std::to_string(MessageFloodLimit / 1000) +
                               " s: the windows never came to rest");
    }
  }
}

void PumpMessagesFor(DWORD milliseconds) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < milliseconds) {
    PumpMessages();
    // Waits up to 5 ms for new input instead of spinning; the short limit lets the loop notice in
    // time that its period is over.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
}

void CreateKey(const std::string& path) {
  HKEY key = nullptr;
  // An existing key is opened and keeps its contents, and missing parents are created on the way.
  Check(RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &key, nullptr),
        "Creating " + path);
  RegCloseKey(key);
}

void DeleteKey(const std::string& path) {
  DeleteTree(HKEY_LOCAL_MACHINE, path);
}

void WriteValue(const std::string& path, const std::string& name, DWORD type,
                const std::string& bytes) {
  HKEY key = nullptr;
  Check(RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &key, nullptr),
        "Creating " + path);
  const LONG status = RegSetValueExA(key, name.c_str(), 0, type,
                                     reinterpret_cast<const BYTE*>(bytes.data()),
                                     static_cast<DWORD>(bytes.size()));
  // Closed before the status is checked, because Check may throw and the handle would then leak.
  RegCloseKey(key);
  Check(status, "Setting " + name + " in " + path);
}

std::string ReadValue(const std::string& path, const std::string& name, DWORD* type) {
  DWORD valueType = REG_NONE;
  DWORD size = 0;
  std::string bytes;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
    // The first query gets only the type and the size, the second the bytes. The size counts a
    // string's stored NUL, so "abc" written by SetString reads back as 4 bytes.
    if (RegQueryValueExA(key, name.c_str(), nullptr, &valueType, nullptr, &size) ==
        ERROR_SUCCESS) {
      bytes.resize(size);
      RegQueryValueExA(key, name.c_str(), nullptr, &valueType,
                       reinterpret_cast<BYTE*>(bytes.data()), &size);
      bytes.resize(size);
    } else {
      // Reset so that a missing value reports REG_NONE whatever the failed query left there.
      valueType = REG_NONE;
    }
    RegCloseKey(key);
  }
  if (type != nullptr) {
    *type = valueType;
  }
  return bytes;
}

DWORD Reg(const std::string& arguments) {
  return Run("reg.exe " + arguments);
}

// The command line is taken by value because CreateProcessA wants a buffer it may write to.
DWORD Run(std::string commandLine) {
  // The handle to the null device must be inheritable, and CreateProcessA must be told to pass
  // handles on, or the child could not use it.
  SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
  HANDLE null = CreateFileA("NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            &inherited, OPEN_EXISTING, 0, nullptr);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = startup.hStdOutput = startup.hStdError = null;
  PROCESS_INFORMATION process = {};
  // Stays as it is when the process does not start or the wait runs out, since only a finished
  // process has its exit code read.
  DWORD exitCode = ~0u;
  if (CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                     &startup, &process)) {
    if (WaitForSingleObject(process.hProcess, 30000) == WAIT_OBJECT_0) {
      GetExitCodeProcess(process.hProcess, &exitCode);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  CloseHandle(null);
  return exitCode;
}

std::string Hklm(const std::string& path) {
  // The quotes keep a path with a space, such as one below "Corvane Tests", together as one
  // argument.
  return "\"HKLM\\" + path + '"';
}

bool KeyExists(const std::string& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return false;
  }
  RegCloseKey(key);
  return true;
}

TestKey::TestKey(const std::string& name) : path_(std::string(TestRoot) + "\\" + name) {
  // A run that was cut short may have left the key behind; the test must start with an empty one.
  DeleteTree(HKEY_LOCAL_MACHINE, path_);
  CreateKey(path_);
}

TestKey::~TestKey() {
  DeleteTree(HKEY_LOCAL_MACHINE, path_);
}

std::string TestKey::PathOf(const std::string& subKey) const {
  // An empty subkey means the test's own key. For a TestKey named "A", subkey "3" gives
  // "SOFTWARE\Corvane Tests\A\3".
  return subKey.empty() ? path_ : path_ + "\\" + subKey;
}

void TestKey::SetValue(const std::string& subKey, const std::string& name, DWORD type,
                       const std::string& bytes) const {
  WriteValue(PathOf(subKey), name, type, bytes);
}

void TestKey::SetDword(const std::string& subKey, const std::string& name, DWORD value) const {
  // Stores the number's four bytes in memory order: 12 becomes 0C 00 00 00.
  SetValue(subKey, name, REG_DWORD, std::string(reinterpret_cast<const char*>(&value), 4));
}

void TestKey::SetString(const std::string& subKey, const std::string& name,
                        const std::string& text) const {
  // The length of a std::string leaves out its terminator, so the NUL is added as a character to
  // be stored.
  SetValue(subKey, name, REG_SZ, text + '\0');
}

std::string DataFor(int channel) {
  // Channel 12 gives "T1012-0123456789ABCDE2xy": 5 characters, the dash, 15 fixed ones, the digit
  // at offset 21 and 2 more. The length holds for channels 0 to 8999.
  return "T" + std::to_string(1000 + channel) + "-0123456789ABCDE" + std::to_string(channel % 10) +
         "xy";
}

StationList Stations(int count) {
  StationList list;
  for (int channel = 0; channel < count; ++channel) {
    list.names.push_back("Station " + std::to_string(channel));
    list.data.push_back(DataFor(channel));
  }
  return list;
}

void TestKey::SeedChannels(const std::vector<std::string>& names,
                           const std::vector<std::string>& data) const {
  // The range is the last channel number, not the count: three names give 2. The names must not be
  // empty, as 0 - 1 would be stored as 0xFFFFFFFF, and data needs an entry for each name.
  SetDword("", "Channel Range", static_cast<DWORD>(names.size() - 1));
  for (size_t channel = 0; channel < names.size(); ++channel) {
    const std::string number = std::to_string(channel);
    SetString(number, "Channel Name", names[channel]);
    // The data string's value is named after its channel, so key "2" holds it in a value "2".
    SetString(number, number, data[channel]);
  }
}

bool TestKey::HasKey(const std::string& subKey) const {
  return KeyExists(PathOf(subKey));
}

std::string TestKey::Value(const std::string& subKey, const std::string& name,
                           DWORD* type) const {
  return ReadValue(PathOf(subKey), name, type);
}

void Click(HWND button) {
  // SendMessageA returns only when the click has been handled. If the handler opens a modal box,
  // the call lasts until that box closes.
  SendMessageA(button, BM_CLICK, 0, 0);
}

namespace {

void QueueKey(std::vector<INPUT>& inputs, WORD key, DWORD flags) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = flags;
  inputs.push_back(input);
}

// Keys held down together, then released in reverse order.
void QueueChord(std::vector<INPUT>& inputs, const std::vector<WORD>& keys) {
  // Shift and A queue as Shift down, A down, A up, Shift up, so the modifier is held for the whole
  // stroke of the key.
  for (const WORD key : keys) {
    QueueKey(inputs, key, 0);
  }
  for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
    QueueKey(inputs, *key, KEYEVENTF_KEYUP);
  }
}

// Absolute positions are in 65536ths of the desktop that all monitors make up; rounding up
// lands on the pixel itself.
LONG Normalized(LONG pixel, int desktopOrigin, int desktopSize) {
  // 64 bits are needed, as the product passes the 32-bit range from offset 32768 on. On a desktop
  // 1920 wide, pixel 100 gives 3414, which maps back to 100.02 and so to pixel 100; rounded down,
  // 3413 would map to 99.99 and land on pixel 99.
  const LONGLONG offset = pixel - desktopOrigin;
  return static_cast<LONG>((offset * 65536 + desktopSize - 1) / desktopSize);
}

}  // namespace

INPUT MouseInputAt(POINT screen, DWORD buttons) {
  INPUT input = {};
  input.type = INPUT_MOUSE;
  // MOUSEEVENTF_VIRTUALDESK stretches the absolute range over all monitors, to match the metrics
  // below. Their origin is negative when a monitor lies left of or above the primary one.
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK | buttons;
  input.mi.dx = Normalized(screen.x, GetSystemMetrics(SM_XVIRTUALSCREEN),
                           GetSystemMetrics(SM_CXVIRTUALSCREEN));
  input.mi.dy = Normalized(screen.y, GetSystemMetrics(SM_YVIRTUALSCREEN),
                           GetSystemMetrics(SM_CYVIRTUALSCREEN));
  return input;
}

namespace {

// Where the hand last put the pointer. Each button goes down and up there, in one input with
// a move: Wine now and then lets a late report of the pointer's earlier place from the display
// put the pointer back.
POINT hand = {0, 0};

void QueueClick(std::vector<INPUT>& inputs, POINT screen, DWORD down, DWORD up) {
  // Remembered so that a later press or release happens where this click was.
  hand = screen;
  inputs.push_back(MouseInputAt(screen, down));
  inputs.push_back(MouseInputAt(screen, up));
}

// All input goes in before any is handled: a menu that opens runs its own loop, which
// must find the rest of the input already waiting.
void SendAll(std::vector<INPUT>& inputs) {
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  // Gives the windows time to take the input and to finish what it sets off before the test looks
  // at them.
  PumpMessagesFor(200);
}

void SendChords(const std::vector<std::vector<WORD>>& chords) {
  std::vector<INPUT> inputs;
  for (const auto& chord : chords) {
    QueueChord(inputs, chord);
  }
  SendAll(inputs);
}

// The cursor comes to rest before the buttons go down: under Wine, clicks sent straight after
// the cursor was set were now and then lost.
void SettleMouseAt(POINT screen) {
  SetCursorPos(screen.x, screen.y);
  PumpMessagesFor(50);
}

}  // namespace

void ClickAt(POINT screen) {
  SettleMouseAt(screen);
  std::vector<INPUT> inputs;
  QueueClick(inputs, screen, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  SendAll(inputs);
}

// Both clicks go in as one batch at one place, so they fall within the system's double-click time
// and distance.
void DoubleClickAt(POINT screen) {
  SettleMouseAt(screen);
  std::vector<INPUT> inputs;
  QueueClick(inputs, screen, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  QueueClick(inputs, screen, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  SendAll(inputs);
}

void RightClickThenType(POINT screen, const std::vector<WORD>& keys) {
  SettleMouseAt(screen);
  std::vector<INPUT> inputs;
  QueueClick(inputs, screen, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
  for (const WORD key : keys) {
    // Each key is a chord of its own, released before the next goes down.
    QueueChord(inputs, {key});
  }
  SendAll(inputs);
}

void TypeKeys(const std::vector<WORD>& keys) {
  // All the keys form one chord: VK_CONTROL and 'C' mean Ctrl+C, not two keys one after the other.
  SendChords({keys});
}

void Type(const std::vector<Stroke>& strokes) {
  // A key stays down from its Down stroke to its Up stroke, so the caller must release what it
  // pressed, or later input would see it held.
  for (const Stroke& stroke : strokes) {
    std::vector<INPUT> inputs;
    QueueKey(inputs, stroke.key, stroke.down ? 0 : KEYEVENTF_KEYUP);
    SendInput(1, inputs.data(), sizeof(INPUT));
    PumpMessagesFor(60);
  }
}

void TypeText(const std::string& text) {
  std::vector<std::vector<WORD>> chords;
  for (const char typed : text) {
    const SHORT scan = VkKeyScanA(typed);
    if (scan == -1) {
      // Thrown while the chords are still being collected, so a text that cannot be typed sends
      // nothing at all.
      throw std::runtime_error(std::string("No key types '") + typed + "'");
    }
    const WORD key = LOBYTE(scan);
    // VkKeyScanA gives the key in the low byte and the shift state in the high one, where bit 1 is
    // Shift. On a US keyboard 'A' gives 0x0141: Shift with key 0x41.
    chords.push_back((HIBYTE(scan) & 1) != 0 ? std::vector<WORD>{VK_SHIFT, key}
                                             : std::vector<WORD>{key});
  }
  SendChords(chords);
}

namespace {

// Input must reach the program's queue before the pump looks for it; a few rounds cover the
// way through the server.
const DWORD InputSettleTime = 30;

void SendMouse(std::vector<INPUT> inputs) {
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  PumpMessagesFor(InputSettleTime);
}

}  // namespace

// A late report of the pointer's earlier place may put it back: the hand moves it again.
void MoveMouseTo(POINT screen) {
  hand = screen;
  POINT now = {-1, -1};
  // At most five tries, each followed by a pump of InputSettleTime, before the pointer's real
  // place is read back.
  for (int attempt = 0; attempt < 5 && (now.x != screen.x || now.y != screen.y); ++attempt) {
    SendMouse({MouseInputAt(screen)});
    GetCursorPos(&now);
  }
  if (now.x != screen.x || now.y != screen.y) {
    throw std::runtime_error("The pointer went to " + std::to_string(now.x) + "," +
                             std::to_string(now.y) + " instead of " + std::to_string(screen.x) +
                             "," + std::to_string(screen.y));
  }
}

void PressMouseButton(MouseButton button) {
  // The press carries a move to hand, so it lands there even if the pointer has drifted. The
  // button stays down until it is released.
  SendMouse({MouseInputAt(hand, button == MouseButton::Left ? MOUSEEVENTF_LEFTDOWN
                                                         : MOUSEEVENTF_RIGHTDOWN)});
}

void ReleaseMouseButton(MouseButton button) {
  SendMouse({MouseInputAt(hand, button == MouseButton::Left ? MOUSEEVENTF_LEFTUP
                                                         : MOUSEEVENTF_RIGHTUP)});
}

void ReleaseLeftButtonAt(POINT screen) {
  // The next press or release without a place of its own starts from here.
  hand = screen;
  SendMouse({MouseInputAt(screen, MOUSEEVENTF_LEFTUP)});
}

void ClickCloseBox(HWND window) {
  RECT bounds;
  GetWindowRect(window, &bounds);
  const int frame = GetSystemMetrics(SM_CXDLGFRAME);
  // Half a button's width in from the frame. With a right edge of 500, a frame of 3 and a button
  // 18 wide, x is 500 - 3 - 9 = 488.
  const POINT closeBox = {bounds.right - frame - GetSystemMetrics(SM_CXSIZE) / 2,
                          bounds.top + frame + GetSystemMetrics(SM_CYCAPTION) / 2};
  // The window itself says what lies at the computed point, so a wrong guess or a missing close
  // box fails here with a clear message instead of clicking on something else.
  const LRESULT hit = SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(closeBox.x, closeBox.y));
  if (hit != HTCLOSE) {
    throw std::runtime_error("No close box at the top right corner: hit test " +
                             std::to_string(hit));
  }
  ClickAt(closeBox);
}

void CloseBySystemMenu(HWND window) {
  // Keys go to the window with the focus, so this one must be in front first. Alt+Space is
  // released before C is pressed, and both wait in the queue when the menu opens.
  SetForegroundWindow(window);
  SendChords({{VK_MENU, VK_SPACE}, {'C'}});
}

}  // namespace winetest
