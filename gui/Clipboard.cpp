#include "gui/Clipboard.h"

#include <cstring>
#include <stdexcept>

namespace gui {
namespace {

// Holds the clipboard open while it lives.
class OpenClipboardScope {
 public:
  explicit OpenClipboardScope(HWND owner) {
    if (!OpenClipboard(owner)) {
      throw std::runtime_error("Cannot open the clipboard");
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
    throw std::runtime_error("Cannot copy the list: out of memory");
  }
  std::memcpy(locked, data, size);
  GlobalUnlock(memory);
  if (SetClipboardData(format, memory) == nullptr) {
    GlobalFree(memory);
    throw std::runtime_error("Cannot put the list on the clipboard");
  }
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

}  // namespace gui
