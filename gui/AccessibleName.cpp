/*
 * Answers WM_GETOBJECT for a control's client area with a COM object that wraps the standard
 * accessible object and replaces just the control's name and its items' descriptions.
 * AnswerAccessibleQuery gets the system functions, creates the standard object, wraps it and turns
 * the wrapper into the LRESULT that answers the message. Descriptions are not stored: each request
 * sends the control a message with a string to fill. The wrapper lives by its reference count and
 * owns one reference to the standard object.
 */
#include "gui/AccessibleName.h"

#include <ole2.h>
#include <oleacc.h>

#include <new>
#include <utility>

namespace gui {
namespace {

using CreateStdAccessibleObjectFunction = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);
using LresultFromObjectFunction = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
using SysAllocStringLenFunction = BSTR(WINAPI*)(const OLECHAR*, UINT);
using CoInitializeFunction = HRESULT(WINAPI*)(LPVOID);

// A missing library and a missing function both come back as null, so the caller has one pointer
// to test.
template <typename Function>
Function Find(const char* library, const char* name) {
  HMODULE module = LoadLibraryA(library);
  if (module == nullptr) {
    return nullptr;
  }
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// The functions of oleacc.dll, oleaut32.dll and ole32.dll that the answer needs. The
// libraries stay loaded for the rest of the run: screen readers hold on to the objects.
struct AccessibilityLibrary {
  AccessibilityLibrary()
      : createStandardObject(Find<CreateStdAccessibleObjectFunction>(
            "oleacc.dll", "CreateStdAccessibleObject")),
        lresultFromObject(Find<LresultFromObjectFunction>("oleacc.dll", "LresultFromObject")),
        allocateString(Find<SysAllocStringLenFunction>("oleaut32.dll", "SysAllocStringLen")) {
    // The answer is a COM object handed over by marshalling, which needs COM on this
    // thread. The program's only thread is its window thread, which stays in the
    // single-threaded apartment until it ends. A thread already in the other apartment has
    // COM as well.
    const auto initialize = Find<CoInitializeFunction>("ole32.dll", "CoInitialize");
    if (initialize != nullptr) {
      // S_FALSE, which tells that COM was already initialized on this thread, is not negative and
      // so counts as success.
      const HRESULT result = initialize(nullptr);
      initialized = result >= 0 || result == RPC_E_CHANGED_MODE;
    }
  }

  bool Usable() const {
    return initialized && createStandardObject != nullptr && lresultFromObject != nullptr &&
           allocateString != nullptr;
  }

  CreateStdAccessibleObjectFunction createStandardObject;
  LresultFromObjectFunction lresultFromObject;
  SysAllocStringLenFunction allocateString;
  // Stays false when CoInitialize cannot be found, which makes Usable false as well.
  bool initialized = false;
};

// The static is built once, so a function not found on the first query stays missing for the rest
// of the run.
const AccessibilityLibrary& Library() {
  static const AccessibilityLibrary library;
  return library;
}

std::wstring Widened(const std::string& text) {
  // The first call only measures. As the length is passed, no terminating NUL is counted or
  // written. For empty text both calls return 0 and the result is an empty string.
  const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                      length);
  return wide;
}

// CHILDID_SELF is 0 and stands for the control itself; its items are numbered from 1.
bool IsSelf(const VARIANT& child) {
  return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// The string passes to whoever asked, who has to free it. A wrapper exists only after Usable held,
// so allocateString is not null here.
HRESULT Allocated(const std::wstring& text, BSTR* out) {
  *out = Library().allocateString(text.data(), static_cast<UINT>(text.size()));
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

// A COM object is deleted by its own Release, never through an interface pointer, so the
// interfaces have no virtual destructor to warn about.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
#endif

// The standard object of a control with its own name or descriptions of its items (from the
// control's window, when given): every other question goes to the standard object.
class NamedAccessible final : public IAccessible {
 public:
  // Takes over the caller's reference to the standard object without an AddRef of its own; the
  // destructor releases it. A null describer means the items have no descriptions of their own.
  NamedAccessible(IAccessible* standard, std::wstring name, HWND describer)
      : standard_(standard), name_(std::move(name)), describer_(describer) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (object == nullptr) {
      return E_POINTER;
    }
    // The three interfaces derive from one another in a single line, so one pointer serves them
    // all. Any other is refused and not asked of the standard object, which would hand out a
    // pointer that goes round this wrapper.
    if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == __uuidof(IAccessible)) {
      *object = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override {
    return static_cast<ULONG>(InterlockedIncrement(&references_));
  }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is kept in a local because references_ is gone once the object has deleted itself.
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) {
      delete this;
    }
    return static_cast<ULONG>(left);
  }

  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    // Items keep the names the standard object gives them, and so does a control without a name of
    // its own.
    if (!IsSelf(child) || name_.empty()) {
      return standard_->get_accName(child, name);
    }
    if (name == nullptr) {
      return E_POINTER;
    }
    return Allocated(name_, name);
  }

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return standard_->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return standard_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return standard_->GetIDsOfNames(id, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                   DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                   UINT* argumentError) override {
    return standard_->Invoke(member, id, locale, flags, parameters, result, exception,
                             argumentError);
  }
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return standard_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    return standard_->get_accChildCount(count);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    return standard_->get_accChild(child, object);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return standard_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    const bool item = child.vt == VT_I4 && child.lVal > 0;
    // A screen reader may hold this object after the control is destroyed, so the window is
    // checked at each request.
    if (!item || describer_ == nullptr || !IsWindow(describer_)) {
      return standard_->get_accDescription(child, description);
    }
    if (description == nullptr) {
      return E_POINTER;
    }
    std::string text;
    // Child ids start at 1 and item indexes at 0, so child 3 asks for index 2. SendMessageA
    // returns only when the control has handled the message, so the local string outlives its use
    // there.
    SendMessageA(describer_, ItemDescriptionMessage(), static_cast<WPARAM>(child.lVal - 1),
                 reinterpret_cast<LPARAM>(&text));
    // A control that has no description for the item leaves the text empty, and the standard
    // answer stands.
    if (text.empty()) {
      return standard_->get_accDescription(child, description);
    }
    return Allocated(Widened(text), description);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    return standard_->get_accRole(child, role);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return standard_->get_accState(child, state);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return standard_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
    return standard_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return standard_->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
    return standard_->get_accFocus(child);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
    return standard_->get_accSelection(children);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return standard_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
    return standard_->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child) override {
    return standard_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    return standard_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT* child) override {
    return standard_->accHitTest(left, top, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return standard_->accDoDefaultAction(child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return standard_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return standard_->put_accValue(child, value);
  }

 private:
  // Private, so that the object can end only through Release and cannot be created on the stack.
  ~NamedAccessible() { standard_->Release(); }

  IAccessible* standard_;
  std::wstring name_;
  HWND describer_;
  // Starts at 1 for the creator, which therefore must call Release and not AddRef.
  LONG references_ = 1;
};

#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

}  // namespace

UINT ItemDescriptionMessage() {
  // The system gives a registered name a number from 0xC000 up, clear of the control's own
  // messages, and the same number for every later registration in the session.
  static const UINT message = RegisterWindowMessageA("Corvane.ItemDescription");
  return message;
}

bool AnswerAccessibleQuery(HWND control, WPARAM wParam, LPARAM lParam,
                           const AccessibleTexts& texts, LRESULT& result) {
  // The object id arrives as a DWORD, whatever the width of lParam.
  if (static_cast<DWORD>(lParam) != static_cast<DWORD>(OBJID_CLIENT)) {
    return false;
  }
  // Fetched only after the object id is checked, so queries for other parts of a control load no
  // libraries.
  const AccessibilityLibrary& library = Library();
  if (!library.Usable()) {
    return false;
  }
  // Converted before the standard object exists: if this throws for lack of memory, there is no
  // reference to release.
  std::wstring wideName = Widened(texts.name);
  void* standard = nullptr;
  if (library.createStandardObject(control, OBJID_CLIENT, __uuidof(IAccessible), &standard) < 0) {
    return false;
  }
  // Without nothrow, a failed allocation would leave by exception and skip the release of the
  // standard object below.
  auto* named = new (std::nothrow)
      NamedAccessible(static_cast<IAccessible*>(standard), std::move(wideName),
                      texts.describesItems ? control : nullptr);
  if (named == nullptr) {
    static_cast<IAccessible*>(standard)->Release();
    return false;
  }
  result = library.lresultFromObject(__uuidof(IAccessible), wParam, named);
  // Drops the creator's reference. Any reference the system needs to deliver the object was taken
  // by lresultFromObject; if that call failed, this is the last one and deletes the wrapper, which
  // releases the standard object.
  named->Release();
  return true;
}

}  // namespace gui
