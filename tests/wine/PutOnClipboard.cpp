// Another program that puts a text on the clipboard, as the user's editor or spreadsheet does
// when the user copies: `PutOnClipboard.exe text FILE` puts the file's bytes as text in the
// system code page, `unicode FILE` its bytes as Unicode text (UTF-16), `empty` nothing at all.
// It ends once the clipboard holds it; the clipboard keeps the text after it ends.
//
// `PutOnClipboard.exe hold MILLISECONDS EVENT` holds the clipboard open for that long and
// changes nothing on it, as a clipboard manager does while it reads what was copied; it sets
// the named event once it holds it.
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string FileBytes(const char* path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The text and the NUL that ends it, in the clipboard's own memory.
bool Put(UINT format, const std::string& bytes, std::size_t nulSize) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size() + nulSize);
  void* locked = memory != nullptr ? GlobalLock(memory) : nullptr;
  if (locked == nullptr) {
    return false;
  }
  std::memcpy(locked, bytes.data(), bytes.size());
  std::memset(static_cast<char*>(locked) + bytes.size(), 0, nulSize);
  GlobalUnlock(memory);
  return SetClipboardData(format, memory) != nullptr;
}

// It holds the clipboard with a window of its own: Wine lets every program open a clipboard
// that another opened with none.
int Hold(DWORD milliseconds, const char* eventName) {
  HANDLE holding = OpenEventA(EVENT_MODIFY_STATE, FALSE, eventName);
  HWND window = CreateWindowA("STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                              nullptr);
  if (holding == nullptr || window == nullptr || !OpenClipboard(window)) {
    return 2;
  }
  SetEvent(holding);
  Sleep(milliseconds);
  CloseClipboard();
  DestroyWindow(window);
  CloseHandle(holding);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "hold") == 0) {
    return Hold(static_cast<DWORD>(std::strtoul(argv[2], nullptr, 10)), argv[3]);
  }
  if (argc < 2 || !OpenClipboard(nullptr)) {
    return 2;
  }
  EmptyClipboard();
  const std::string kind = argv[1];
  bool put = kind == "empty";
  if (argc > 2 && kind == "text") {
    put = Put(CF_TEXT, FileBytes(argv[2]), 1);
  } else if (argc > 2 && kind == "unicode") {
    put = Put(CF_UNICODETEXT, FileBytes(argv[2]), sizeof(wchar_t));
  }
  CloseClipboard();
  return put ? 0 : 1;
}
