#include "tests/wine/MainWindowFixture.h"
#include "ui/res/resource.h"

#include <ole2.h>
#include <oleacc.h>

#include <string>

namespace {

using winetest::PumpMessages;

// COM on the test's thread, as a screen reader has it on its own.
class AccessibleNameTest : public winetest::MainWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_GE(CoInitialize(nullptr), 0);
    MainWindowFixture::SetUp();
  }
  void TearDown() override {
    MainWindowFixture::TearDown();
    CoUninitialize();
  }
};

// What a screen reader finds for a window's client area.
struct Found {
  HRESULT object = E_FAIL;
  HRESULT nameResult = E_FAIL;
  std::string name = "(no name)";
  LONG role = -1;
  LONG state = -1;
};

VARIANT Self() {
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  return self;
}

Found Ask(HRESULT obtained, IAccessible* object) {
  Found found;
  if (obtained < 0 || object == nullptr) {
    found.object = obtained < 0 ? obtained : E_POINTER;
    return found;
  }
  BSTR name = nullptr;
  found.nameResult = object->get_accName(Self(), &name);
  if (name != nullptr) {
    found.name.clear();
    for (const OLECHAR* c = name; *c != 0; ++c) {
      found.name += static_cast<char>(*c);
    }
    SysFreeString(name);
  }
  VARIANT role;
  VariantInit(&role);
  if (object->get_accRole(Self(), &role) >= 0 && role.vt == VT_I4) {
    found.role = role.lVal;
  }
  VARIANT state;
  VariantInit(&state);
  if (object->get_accState(Self(), &state) >= 0 && state.vt == VT_I4) {
    found.state = state.lVal;
  }
  object->Release();
  found.object = S_OK;
  return found;
}

// Through the accessibility interface, as a screen reader asks: by default for the client
// area, where a control's name and role live.
Found FromWindow(HWND control, LONG part = OBJID_CLIENT) {
  IAccessible* object = nullptr;
  const HRESULT result = AccessibleObjectFromWindow(control, static_cast<DWORD>(part),
                                                    IID_IAccessible,
                                                    reinterpret_cast<void**>(&object));
  return Ask(result, object);
}

// The system's own object for the control, as it would answer without the program.
Found Standard(HWND control, LONG part = OBJID_CLIENT) {
  IAccessible* object = nullptr;
  const HRESULT result = CreateStdAccessibleObject(control, part, IID_IAccessible,
                                                   reinterpret_cast<void**>(&object));
  return Ask(result, object);
}

TEST_F(AccessibleNameTest, EachUncaptionedControlIsFoundByItsNameWithItsTextUnchanged) {
  struct Case {
    const gui::Control& control;
    const char* name;
  };
  const Case cases[] = {
      {main.upB, "Move up"},
      {main.downB, "Move down"},
      {main.AboutB, "About"},
      {edit.listCB, "Listed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Found found = FromWindow(c.control.Handle());
    EXPECT_EQ(S_OK, found.nameResult);
    EXPECT_EQ(c.name, found.name);
    // The text is what the control draws, and a letter in it could become a key.
    EXPECT_EQ(0, GetWindowTextLengthA(c.control.Handle()));
  }
}

TEST_F(AccessibleNameTest, ANamedControlAnswersAllElseAsTheSystemDoes) {
  struct Case {
    const char* how;
    bool upEnabled;
  };
  const Case cases[] = {{"disabled", false}, {"enabled", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    main.upB.SetEnabled(c.upEnabled);
    const Found named = FromWindow(main.upB.Handle());
    const Found standard = Standard(main.upB.Handle());
    ASSERT_EQ(S_OK, standard.object);
    ASSERT_EQ(S_OK, named.object);
    EXPECT_EQ(standard.role, named.role);
    EXPECT_EQ(standard.state, named.state);
    EXPECT_EQ(c.upEnabled ? 0 : STATE_SYSTEM_UNAVAILABLE, named.state & STATE_SYSTEM_UNAVAILABLE);
  }
  // The window around the client area is the system's alone.
  const Found window = FromWindow(main.upB.Handle(), OBJID_WINDOW);
  const Found standardWindow = Standard(main.upB.Handle(), OBJID_WINDOW);
  ASSERT_EQ(S_OK, standardWindow.object);
  EXPECT_EQ(standardWindow.role, window.role);
  EXPECT_EQ(standardWindow.name, window.name);
}

TEST_F(AccessibleNameTest, ControlsWithCaptionsKeepTheNamesTheSystemGivesThem) {
  // A picture button routes its messages through the program, as the named ones do.
  const gui::PictureButton captioned(main, gui::Place(8, 400, 29, 41, "Spare"), IDB_UP_ARROW);
  for (const gui::Control* control :
       {static_cast<const gui::Control*>(&main.ReadB),
        static_cast<const gui::Control*>(&edit.previewCB),
        static_cast<const gui::Control*>(&captioned)}) {
    SCOPED_TRACE(control->Text());
    const Found standard = Standard(control->Handle());
    EXPECT_EQ(S_OK, standard.nameResult);
    const Found found = FromWindow(control->Handle());
    EXPECT_EQ(standard.nameResult, found.nameResult);
    EXPECT_EQ(standard.name, found.name);
  }
}

}  // namespace
