// The list shows the table's texts only as it paints them: after a change, the rows whose
// texts changed must be waiting to be painted again, before any message is handled, and the
// rows the change left alone need not be.

#include "tests/wine/MainWindowFixture.h"

#include <commctrl.h>

#include <functional>

namespace {

using winetest::Click;
using winetest::PumpMessages;

class RepaintTest : public winetest::MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    Seed(RowCount);
    Read();
  }

  // Paints whatever waits to be painted, so that only what comes after is invalid.
  void PaintAll() {
    PumpMessages();
    RedrawWindow(main.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    ASSERT_EQ(std::vector<int>{}, RowsToPaint());
  }

  // The rows the list's update region reaches into.
  std::vector<int> RowsToPaint() const {
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    GetUpdateRgn(main.CHlist.Handle(), update, FALSE);
    std::vector<int> rows;
    for (int row = 0; row < main.CHlist.RowCount(); ++row) {
      RECT bounds = {LVIR_BOUNDS, 0, 0, 0};
      SendMessageA(main.CHlist.Handle(), LVM_GETITEMRECT, static_cast<WPARAM>(row),
                   reinterpret_cast<LPARAM>(&bounds));
      if (RectInRegion(update, &bounds)) {
        rows.push_back(row);
      }
    }
    DeleteObject(update);
    return rows;
  }

  static const int RowCount = 10;
};

std::vector<int> RowsFrom(int first, int last) {
  std::vector<int> rows;
  for (int row = first; row <= last; ++row) {
    rows.push_back(row);
  }
  return rows;
}

TEST_F(RepaintTest, AChangeLeavesItsRowsAndOnlyThemToPaint) {
  struct Case {
    const char* name;
    std::function<void()> before;
    std::function<void()> change;
    std::vector<int> rows;
  };
  const Case cases[] = {
      {"jump to the top", [this] { SelectRow(6); }, [this] { main.Session().MoveToTop(); },
       RowsFrom(0, 6)},
      {"jump to the bottom", [this] { SelectRow(3); }, [this] { main.Session().MoveToBottom(); },
       RowsFrom(3, RowCount - 1)},
      {"confirmed edit",
       [this] {
         DoubleClickRow(4);
         edit.NameE.SetText("Renamed");
       },
       [this] { Click(edit.OkEB.Handle()); }, {4}},
      {"undo of a jump",
       [this] {
         SelectRow(6);
         main.Session().MoveToTop();
       },
       [this] { main.Session().Undo(); }, RowsFrom(0, 6)},
      {"redo of a jump",
       [this] {
         SelectRow(6);
         main.Session().MoveToTop();
         main.Session().Undo();
       },
       [this] { main.Session().Redo(); }, RowsFrom(0, 6)},
      {"undo of an edit",
       [this] {
         DoubleClickRow(4);
         edit.NameE.SetText("Renamed");
         Click(edit.OkEB.Handle());
       },
       [this] { main.Session().Undo(); }, {4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Read();
    c.before();
    ASSERT_NO_FATAL_FAILURE(PaintAll());
    const std::vector<std::pair<std::string, std::string>> shownBefore = Rows();
    c.change();
    EXPECT_EQ(c.rows, RowsToPaint());
    std::vector<int> changedRows;
    for (int row = 0; row < RowCount; ++row) {
      if (Rows()[static_cast<size_t>(row)] != shownBefore[static_cast<size_t>(row)]) {
        changedRows.push_back(row);
      }
    }
    EXPECT_EQ(c.rows, changedRows) << "the rows whose texts the change changed";
  }
}

}  // namespace
