#include "gui/ButtonTheme.h"

#include <uxtheme.h>
#include <vsstyle.h>

namespace gui {
namespace {

class UxTheme final : public ButtonTheme {
 public:
  UxTheme() : library_(LoadLibraryA("uxtheme.dll")) {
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

  bool IsActiveFor(HWND window) const override {
    if (!HasEveryFunction() || !isAppThemed_() || !isThemeActive_()) {
      return false;
    }
    HTHEME theme = openThemeData_(window, L"BUTTON");
    if (theme == nullptr) {
      return false;  // the window has its style switched off
    }
    closeThemeData_(theme);
    return true;
  }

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

  bool HasEveryFunction() const {
    return isAppThemed_ != nullptr && isThemeActive_ != nullptr && openThemeData_ != nullptr &&
           closeThemeData_ != nullptr && drawThemeBackground_ != nullptr;
  }

  HMODULE library_;
  IsAppThemedFunction isAppThemed_ = nullptr;
  IsThemeActiveFunction isThemeActive_ = nullptr;
  OpenThemeDataFunction openThemeData_ = nullptr;
  CloseThemeDataFunction closeThemeData_ = nullptr;
  DrawThemeBackgroundFunction drawThemeBackground_ = nullptr;
};

}  // namespace

const ButtonTheme& SystemButtonTheme() {
  static const UxTheme theme;
  return theme;
}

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
