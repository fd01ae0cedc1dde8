#pragma once

#include "registry/Win32KeyWatch.h"
#include "registry/Win32Registry.h"
#include "tests/wine/BoxAnswerer.h"
#include "tests/wine/WineTestSupport.h"
#include "ui/ProgramWindows.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace winetest {

inline std::string CurrentTestName() {
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  return std::string(info->test_suite_name()) + "." + info->name();
}

// The program's main window, shown, with its path box on a key of the test's own. It reads and
// saves the real registry unless a test hands it another.
class MainWindowFixture : public testing::Test {
 protected:
  MainWindowFixture() : MainWindowFixture(win32Registry) {}
  // A test fixture that holds the registry itself must build it before this base: make the
  // holder a base class named before this one.
  explicit MainWindowFixture(channels::RegistryBackend& registry)
      : windows{table, {registry, registry::LocalMachine()}, watch} {}
  // The registry's watch of the lists registered through another function than the system's.
  explicit MainWindowFixture(registry::Win32KeyWatch::Registration registration)
      : watch(registration), windows{table, {win32Registry, registry::LocalMachine()}, watch} {}

  void SetUp() override {
    main.Reg.SetText(key.Path());
    PumpMessages();
  }

  void TearDown() override { boxes.ReportSurprises(); }

  void Seed(int count) { key.SeedChannels(Stations(count)); }

  void Read() {
    Click(main.ReadB.Handle());
    PumpMessages();
  }

  // The rows the list shows, which must be as many as the window holds.
  std::vector<std::pair<std::string, std::string>> Rows() const {
    EXPECT_EQ(main.CHlist.RowCount(),
              SendMessageA(main.CHlist.Handle(), LVM_GETITEMCOUNT, 0, 0));
    std::vector<std::pair<std::string, std::string>> rows;
    for (int row = 0; row < main.CHlist.RowCount(); ++row) {
      rows.emplace_back(main.CHlist.CellText(row, 0), main.CHlist.CellText(row, 1));
    }
    return rows;
  }

  // The names down the list, as it shows them.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& row : Rows()) {
      names.push_back(row.second);
    }
    return names;
  }

  // The focus in the list, with the keyboard's input going to this window.
  void FocusList() {
    SetForegroundWindow(main.Handle());
    main.CHlist.Focus();
    PumpMessages();
  }

  // The row with the list's focus mark, or -1.
  int FocusedRow() const {
    return static_cast<int>(SendMessageA(main.CHlist.Handle(), LVM_GETNEXTITEM,
                                         static_cast<WPARAM>(-1), LVNI_FOCUSED));
  }

  void SelectRow(int row) {
    main.CHlist.SelectRow(row);
    PumpMessages();
  }

  // Where a row's middle is, in the list's client area.
  POINT RowCentre(int row) const {
    RECT bounds = {LVIR_BOUNDS, 0, 0, 0};
    SendMessageA(main.CHlist.Handle(), LVM_GETITEMRECT, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&bounds));
    return {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
  }

  // Selects a row and double-clicks it, as the user opens its properties.
  void DoubleClickRow(int row) {
    SelectRow(row);
    const POINT centre = RowCentre(row);
    const LPARAM at = MAKELPARAM(centre.x, centre.y);
    SendMessageA(main.CHlist.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    SendMessageA(main.CHlist.Handle(), WM_LBUTTONUP, 0, at);
    PumpMessages();
  }

  // A mouse button going down and up on a control, as the mouse sends it.
  static void MouseDown(const gui::Control& control, UINT message = WM_LBUTTONDOWN) {
    SendMessageA(control.Handle(), message, MK_LBUTTON, MAKELPARAM(5, 5));
  }
  static void MouseUp(const gui::Control& control, UINT message = WM_LBUTTONUP) {
    SendMessageA(control.Handle(), message, 0, MAKELPARAM(5, 5));
  }

  TestKey key{CurrentTestName()};
  BoxAnswerer boxes;
  registry::Win32Registry win32Registry;
  registry::Win32KeyWatch watch;
  channels::ChannelTable table;
  ProgramWindows windows;
  TMain& main = windows.main;
  TEditF& edit = windows.edit;
  TaboutF& about = windows.about;
  TMoveToF& moveTo = windows.moveTo;
  TFindF& find = windows.find;
  TFlagsF& flagsDialog = windows.flags;
};

}  // namespace winetest
