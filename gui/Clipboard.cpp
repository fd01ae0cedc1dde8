#include "gui/Clipboard.h"

#include "gui/Failure.h"

#include <cstring>
#include <string_view>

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

// Editors may begin text with a byte order mark, which is no character of it: Unicode text
// with U+FEFF, which the code page would turn into a "?" that a name cannot tell from its own,
// and text saved as UTF-8 with the bytes EF BB BF. Each kind of text has the mark of its own
// alone: in Unicode text, the characters of code page 1252 that those bytes are stay.
template <typename Char>
std::basic_string<Char> WithoutByteOrderMark(std::basic_string<Char> text,
                                             std::basic_string_view<Char> mark) {
  if (text.starts_with(mark)) {
    text.erase(0, mark.size());
  }
  return text;
}

std::string InCodePage(const std::wstring& wide) {
  const int length = static_cast<int>(wide.size());
  const int size =
      WideCharToMultiByte(CP_ACP, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), length, text.data(), size, nullptr, nullptr);
  return text;
}

// The system makes each kind of text from the other when asked for it, and lists what it makes
// after what a program put: the first kind listed is the one the program put.
UINT KindOfTextPut() {
  for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format)) {
    if (format == CF_UNICODETEXT || format == CF_TEXT) {
      return format;
    }
  }
  return 0;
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
  switch (KindOfTextPut()) {
    case CF_UNICODETEXT:
      return InCodePage(
          WithoutByteOrderMark<wchar_t>(Taken<wchar_t>(CF_UNICODETEXT), L"\xFEFF"));
    case CF_TEXT:
      return WithoutByteOrderMark<char>(Taken<char>(CF_TEXT), "\xEF\xBB\xBF");
    default:
      return std::nullopt;
  }
}

}  // namespace gui
