/*
 * Draws button parts with functions of uxtheme.dll that are looked up by name at run time. One
 * shared object holds the library handle and the function pointers, and nothing in it changes
 * after its constructor. The activity test and the drawing each open and close their own theme
 * handle, so neither needs the other to have run first. The mapping from owner-draw flags to a
 * theme state is separate and touches no library.
 */
#include "gui/ButtonTheme.h"

#include <shlwapi.h>
#include <uxtheme.h>
#include <vsstyle.h>

namespace gui {
namespace {

// The system draws controls with the visual style only for a program that runs on version 6
// of the common controls, which its manifest asks for; a self-drawn button follows suit.
bool RunsOnThemedCommonControls() {
  using DllGetVersionFunction = HRESULT(CALLBACK*)(DLLVERSIONINFO*);
  // GetModuleHandleA finds the copy that is already loaded and takes no reference to it, so there
  // is nothing to free.
  const auto getVersion = reinterpret_cast<DllGetVersionFunction>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("comctl32.dll"), "DllGetVersion")));
  DLLVERSIONINFO version = {};
  // DllGetVersion reads the size to know which structure it was given, so it must be set before
  // the call.
  version.cbSize = sizeof version;
  return getVersion != nullptr && SUCCEEDED(getVersion(&version)) && version.dwMajorVersion >= 6;
}

class UxTheme final : public ButtonTheme {
 public:
  UxTheme() : themedControls_(RunsOnThemedCommonControls()), library_(LoadLibraryA("uxtheme.dll")) {
    if (library_ != nullptr) {
      isAppThemed_ = Function<IsAppThemedFunction>("IsAppThemed");
      isThemeActive_ = Function<IsThemeActiveFunction>("IsThemeActive");
      openThemeData_ = Function<OpenThemeDataFunction>("OpenThemeData");
      closeThemeData_ = Function<CloseThemeDataFunction>("CloseThemeData");
      drawThemeBackground_ = Function<DrawThemeBackgroundFunction>("DrawThemeBackground");
    }
  }
  ~UxTheme() override {
    if (library_ != nullptr) {
      FreeLibrary(library_);
    }
  }
  UxTheme(const UxTheme&) = delete;
  UxTheme& operator=(const UxTheme&) = delete;

  // The order counts: the pointers are called only after HasEveryFunction has found them. The
  // theme handle is opened just to see whether there is one, and closed at once.
  bool IsActiveFor(HWND window) const override {
    if (!themedControls_ || !HasEveryFunction() || !isAppThemed_() || !isThemeActive_()) {
      return false;
    }
    HTHEME theme = openThemeData_(window, L"BUTTON");
    if (theme == nullptr) {
      return false;  // the window has its style switched off
    }
    closeThemeData_(theme);
    return true;
  }

  // Draws nothing when a function is missing or the window has no theme data for the class list.
  void DrawBackground(HWND window, HDC dc, const wchar_t* classList, int part, int state,
                      const RECT& bounds) const override {
    HTHEME theme = HasEveryFunction() ? openThemeData_(window, classList) : nullptr;
    if (theme != nullptr) {
      drawThemeBackground_(theme, dc, part, state, &bounds, nullptr);
      closeThemeData_(theme);
    }
  }

 private:
  using IsAppThemedFunction = BOOL(WINAPI*)();
  using IsThemeActiveFunction = BOOL(WINAPI*)();
  using OpenThemeDataFunction = HTHEME(WINAPI*)(HWND, LPCWSTR);
  using CloseThemeDataFunction = HRESULT(WINAPI*)(HTHEME);
  using DrawThemeBackgroundFunction = HRESULT(WINAPI*)(HTHEME, HDC, int, int, const RECT*,
                                                       const RECT*);

  template <typename FunctionPointer>
  FunctionPointer Function(const char* name) const {
    return reinterpret_cast<FunctionPointer>(
        reinterpret_cast<void*>(GetProcAddress(library_, name)));
  }

  // The functions are used all together or not at all, so a library that lacks one of them counts
  // as having no style.
  bool HasEveryFunction() const {
    return isAppThemed_ != nullptr && isThemeActive_ != nullptr && openThemeData_ != nullptr &&
           closeThemeData_ != nullptr && drawThemeBackground_ != nullptr;
  }

  bool themedControls_;
  HMODULE library_;
  IsAppThemedFunction isAppThemed_ = nullptr;
  IsThemeActiveFunction isThemeActive_ = nullptr;
  OpenThemeDataFunction openThemeData_ = nullptr;
  CloseThemeDataFunction closeThemeData_ = nullptr;
  DrawThemeBackgroundFunction drawThemeBackground_ = nullptr;
};

}  // namespace

// Built at the first call and destroyed at program exit, which frees the library.
const ButtonTheme& SystemButtonTheme() {
  static const UxTheme theme;
  return theme;
}

// The order of the tests is the precedence. A focused button held down under the mouse gives
// PBS_PRESSED; focused and merely hovered over, it gives PBS_HOT, not PBS_DEFAULTED.
int PushButtonThemeState(UINT itemState, bool hot) {
  if (itemState & ODS_DISABLED) {
    return PBS_DISABLED;
  }
  if (itemState & ODS_SELECTED) {
    return PBS_PRESSED;
  }
  if (hot) {
    return PBS_HOT;
  }
  // The style marks the button that Enter would press, which is the focused one.
  if (itemState & ODS_FOCUS) {
    return PBS_DEFAULTED;
  }
  return PBS_NORMAL;
}

}  // namespace gui
