#include "gui/Clipboard.h"

#include "gui/Failure.h"

#include <cstring>

namespace gui {
namespace {

// Another program may hold the clipboard open for a moment as the user copies or pastes (a
// clipboard manager reads every text put on it): a few tries over a quarter of a second pass
// it by, and only a clipboard held longer cannot be had.
const int OpenTries = 10;
const DWORD OpenRetryMilliseconds = 25;

// Holds the clipboard open while it lives.
class OpenClipboardScope {
 public:
  explicit OpenClipboardScope(HWND owner) {
    for (int tried = 1; !OpenClipboard(owner); ++tried) {
      if (tried == OpenTries) {
        throw Failure("Cannot open the clipboard");
      }
      Sleep(OpenRetryMilliseconds);
    }
  }
  ~OpenClipboardScope() { CloseClipboard(); }
  OpenClipboardScope(const OpenClipboardScope&) = delete;
  OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;
};

// The clipboard owns the memory once it has taken it; until then it is ours to free.
void Put(UINT format, const void* data, std::size_t size) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
  void* locked = memory != nullptr ? GlobalLock(memory) : nullptr;
  if (locked == nullptr) {
    GlobalFree(memory);
    throw Failure("Cannot copy the list: out of memory");
  }
  std::memcpy(locked, data, size);
  GlobalUnlock(memory);
  if (SetClipboardData(format, memory) == nullptr) {
    GlobalFree(memory);
    throw Failure("Cannot put the list on the clipboard");
  }
}

// The characters of a clipboard format up to the first NUL, or up to the end of its memory
// for text that another program left without one.
template <typename Char>
std::basic_string<Char> Taken(UINT format) {
  HANDLE memory = GetClipboardData(format);
  const auto* locked = memory != nullptr ? static_cast<const Char*>(GlobalLock(memory)) : nullptr;
  if (locked == nullptr) {
    return {};
  }
  const std::size_t most = GlobalSize(memory) / sizeof(Char);
  std::size_t length = 0;
  while (length < most && locked[length] != 0) {
    ++length;
  }
  std::basic_string<Char> text(locked, length);
  GlobalUnlock(memory);
  return text;
}

// Editors may begin Unicode text with the byte order mark, U+FEFF, which is no character of
// it; the code page would turn it into a "?" that a name cannot tell from its own.
std::wstring WithoutByteOrderMark(std::wstring wide) {
  if (!wide.empty() && wide.front() == L'\xFEFF') {
    wide.erase(0, 1);
  }
  return wide;
}

std::string InCodePage(const std::wstring& wide) {
  const int length = static_cast<int>(wide.size());
  const int size =
      WideCharToMultiByte(CP_ACP, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), length, text.data(), size, nullptr, nullptr);
  return text;
}

}  // namespace

void PutOnClipboard(HWND owner, const std::string& text) {
  const int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), length);
  const OpenClipboardScope clipboard(owner);
  EmptyClipboard();
  Put(CF_TEXT, text.c_str(), text.size() + 1);
  Put(CF_UNICODETEXT, wide.c_str(), wide.size() * sizeof(wchar_t));
}

std::optional<std::string> TextOnClipboard(HWND owner) {
  const OpenClipboardScope clipboard(owner);
  if (IsClipboardFormatAvailable(CF_UNICODETEXT)) {
    return InCodePage(WithoutByteOrderMark(Taken<wchar_t>(CF_UNICODETEXT)));
  }
  if (IsClipboardFormatAvailable(CF_TEXT)) {
    return Taken<char>(CF_TEXT);
  }
  return std::nullopt;
}

}  // namespace gui
