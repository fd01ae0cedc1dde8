#include "tests/wine/MainWindowFixture.h"

#include "gui/Application.h"

#include <commctrl.h>

#include <functional>

namespace {

using winetest::MouseButton;
using winetest::MoveMouseTo;
using winetest::PressMouseButton;
using winetest::PumpMessages;
using winetest::ReleaseLeftButtonAt;
using winetest::ReleaseMouseButton;
using winetest::TypeKeys;

// Rows are dragged with the real mouse: the pointer moves, the left button goes down on a row,
// the pointer moves past the drag threshold in a few steps and the button goes up.
class DragTest : public winetest::MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    SetForegroundWindow(main.Handle());
    PumpMessages();
  }

  // A failed check may leave the button down, which the next test must not find.
  void TearDown() override {
    if (GetAsyncKeyState(VK_LBUTTON) < 0) {
      ReleaseMouseButton(MouseButton::Left);
    }
    MainWindowFixture::TearDown();
  }

  // The rows' texts and the data string behind each row, in row order.
  struct Snapshot {
    std::vector<std::pair<std::string, std::string>> rows;
    std::vector<std::string> data;
    bool operator==(const Snapshot&) const = default;
  };

  Snapshot Take() const {
    Snapshot snapshot{Rows(), {}};
    for (int row = 0; row < main.CHlist.RowCount(); ++row) {
      snapshot.data.push_back(table.Channels[static_cast<size_t>(main.Editor().RowChannel(row))].Data);
    }
    return snapshot;
  }

  HWND List() const { return main.CHlist.Handle(); }

  RECT RowBounds(int row) const {
    RECT bounds = {LVIR_BOUNDS, 0, 0, 0};
    SendMessageA(List(), LVM_GETITEMRECT, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&bounds));
    return bounds;
  }

  int RowHeight() const {
    const RECT bounds = RowBounds(TopRow());
    return bounds.bottom - bounds.top;
  }

  int TopRow() const { return static_cast<int>(SendMessageA(List(), LVM_GETTOPINDEX, 0, 0)); }

  RECT Client() const {
    RECT client;
    GetClientRect(List(), &client);
    return client;
  }

  POINT OnScreen(POINT client) const {
    ClientToScreen(List(), &client);
    return client;
  }

  // A point in the list, a little inside the row below the gap: the gap before `gap`, or
  // for the gap after the last row a little inside the last row's lower half.
  POINT GapPoint(int gap) const {
    if (gap < main.CHlist.RowCount()) {
      return {200, RowBounds(gap).top + 2};
    }
    return {200, RowBounds(gap - 1).bottom - 2};
  }

  // A press where the last one was, within the double-click time, would be a double click.
  void PressLeftButton() {
    const DWORD since = GetTickCount() - lastPress_;
    if (since <= GetDoubleClickTime()) {
      winetest::PumpMessagesFor(GetDoubleClickTime() - since + 50);
    }
    PressMouseButton(MouseButton::Left);
    lastPress_ = GetTickCount();
  }

  // Presses the left button on a row's middle and moves the pointer to a point of the list
  // in three steps, the first of them past the drag threshold.
  void DragRow(int row, POINT to) {
    const POINT start = RowCentre(row);
    MoveMouseTo(OnScreen(start));
    PressLeftButton();
    for (int step = 1; step <= 3; ++step) {
      MoveMouseTo(OnScreen({start.x + (to.x - start.x) * step / 3,
                            start.y + (to.y - start.y) * step / 3}));
    }
  }

  void DropRow(int row, POINT at) {
    DragRow(row, at);
    ReleaseMouseButton(MouseButton::Left);
  }

  // Whether a pixel of the insertion mark shows within two pixels of the border above
  // `row`, away from any text.
  bool MarkShowsAbove(int row) const {
    UpdateWindow(List());
    const int x = Client().right - 10;
    const int border = RowBounds(row).top;
    const COLORREF mark = GetSysColor(COLOR_WINDOWTEXT);
    HDC dc = GetDC(List());
    bool seen = false;
    for (int y = border - 2; y <= border + 2; ++y) {
      seen = seen || GetPixel(dc, x, y) == mark;
    }
    ReleaseDC(List(), dc);
    return seen;
  }

  // Dispatches messages one at a time until the list's first row in view changes, at most a
  // second; the rows it moved. One at a time, so that a tick that comes while the one before
  // it is handled, on a slow machine, is not counted with it.
  int NextScroll() {
    const int before = TopRow();
    const DWORD start = GetTickCount();
    while (TopRow() == before && GetTickCount() - start < 1000) {
      if (!winetest::DispatchNextMessage()) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 2, QS_ALLINPUT);
      }
    }
    return TopRow() - before;
  }

  // The rows one tick of the autoscroll moves with the pointer at a height of the list; the
  // first tick there may have run on the way, so the second is measured.
  int ScrollPerTickAt(int clientY) {
    MoveMouseTo(OnScreen({200, clientY}));
    NextScroll();
    return NextScroll();
  }

  DWORD lastPress_ = GetTickCount() - GetDoubleClickTime() - 1;

  // IDC_NO, where a drop is not possible.
  static HCURSOR NoDropCursor() { return LoadCursorA(nullptr, MAKEINTRESOURCEA(32648)); }

  void ExpectNoDrag() const {
    EXPECT_FALSE(main.CHlist.IsDragging());
    EXPECT_EQ(-1, main.CHlist.DropGap());
    EXPECT_EQ(nullptr, GetCapture());
  }
};

TEST_F(DragTest, ADropMovesTheChannelAsSingleMovesWouldAndIsOneStepOfTheHistory) {
  Seed(10);
  struct Case {
    const char* where;
    int from;
    int gap;
    int to;
  };
  const Case cases[] = {
      {"down, between rows 7 and 8", 2, 8, 7},
      {"up, between rows 0 and 1", 8, 1, 1},
      {"below the last row", 0, 10, 9},
      {"over the headers", 9, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    Read();
    const Snapshot read = Take();
    SelectRow(c.from);
    for (int move = c.from; move != c.to; move += c.to > c.from ? 1 : -1) {
      c.to > c.from ? main.MoveChannelDown() : main.MoveChannelUp();
    }
    const Snapshot singleMoves = Take();

    Read();
    POINT at = GapPoint(c.gap);
    if (c.gap == 10) {
      at.y += 3 * RowHeight();
    } else if (c.gap == 0) {
      at.y = RowBounds(0).top - RowHeight() / 2;
    }
    DragRow(c.from, at);
    EXPECT_EQ(c.gap, main.CHlist.DropGap());
    ReleaseMouseButton(MouseButton::Left);
    ExpectNoDrag();
    EXPECT_EQ(singleMoves, Take());
    EXPECT_EQ(c.to, main.CHlist.SelectedRow());
    EXPECT_TRUE(main.SaveB.IsEnabled());

    TypeKeys({VK_CONTROL, 'Z'});
    EXPECT_EQ(read, Take()) << "one undo takes the whole drop back";
    EXPECT_EQ(c.from, main.CHlist.SelectedRow());
    TypeKeys({VK_CONTROL, 'Y'});
    EXPECT_EQ(singleMoves, Take());
    EXPECT_EQ(c.to, main.CHlist.SelectedRow());
  }
}

TEST_F(DragTest, ARowDroppedIntoTheRowOnlyPartlyInViewIsScrolledIntoView) {
  Seed(100);
  Read();
  // The list a little taller, so that more than half of the row below the last one in view
  // shows.
  RECT window;
  GetWindowRect(main.Handle(), &window);
  SetWindowPos(main.Handle(), nullptr, 0, 0, window.right - window.left,
               window.bottom - window.top + 8, SWP_NOMOVE | SWP_NOZORDER);
  PumpMessages();
  const int partial = static_cast<int>(SendMessageA(List(), LVM_GETCOUNTPERPAGE, 0, 0));
  const RECT partRow = RowBounds(partial);
  ASSERT_LT(partRow.top, Client().bottom);
  ASSERT_GT(Client().bottom - partRow.top, RowHeight() / 2 + 1);

  DragRow(2, GapPoint(partial - 2));
  ReleaseLeftButtonAt(OnScreen({200, Client().bottom - 1}));
  PumpMessages();
  ExpectNoDrag();
  EXPECT_EQ(partial, main.CHlist.SelectedRow());
  EXPECT_EQ("Station 2", Rows()[static_cast<size_t>(partial)].second);
  EXPECT_EQ(1, TopRow());
  EXPECT_LE(RowBounds(partial).bottom, Client().bottom);
}

TEST_F(DragTest, ADropWhereTheRowWasChangesNothing) {
  Seed(10);
  Read();
  const Snapshot read = Take();
  for (const int gap : {4, 5}) {
    SCOPED_TRACE("gap " + std::to_string(gap));
    DragRow(4, GapPoint(gap));
    ASSERT_EQ(gap, main.CHlist.DropGap());
    ReleaseMouseButton(MouseButton::Left);
    ExpectNoDrag();
    EXPECT_EQ(read, Take());
    EXPECT_EQ(4, main.CHlist.SelectedRow());
    EXPECT_FALSE(main.SaveB.IsEnabled());
  }
  TypeKeys({VK_CONTROL, 'Z'});
  EXPECT_EQ(read, Take()) << "there is no step to undo";
}

TEST_F(DragTest, EscapeARightClickAReleaseOutsideALostMouseAndADialogCancel) {
  Seed(10);
  struct Case {
    const char* how;
    std::function<void()> cancelAndRelease;
  };
  const Case cases[] = {
      {"Escape",
       [this] {
         TypeKeys({VK_ESCAPE});
         MoveMouseTo(OnScreen(GapPoint(8)));
         ReleaseMouseButton(MouseButton::Left);
       }},
      {"right click",
       [this] {
         // Over another row: had the list taken the click, it would select that row and
         // report a right click, which here is counted instead of opening the menu, whose
         // own loop would wait for input that never comes.
         int rightClicks = 0;
         main.CHlist.onContextMenu = [&rightClicks](int, POINT) { ++rightClicks; };
         winetest::RightClickThenType(OnScreen(RowCentre(5)), {});
         MoveMouseTo(OnScreen(GapPoint(8)));
         ReleaseMouseButton(MouseButton::Left);
         EXPECT_EQ(0, rightClicks);
       }},
      {"release outside",
       [this] {
         const RECT client = Client();
         MoveMouseTo(OnScreen({client.right + 30, GapPoint(8).y}));
         EXPECT_EQ(-1, main.CHlist.DropGap());
         EXPECT_EQ(NoDropCursor(), GetCursor());
         ReleaseMouseButton(MouseButton::Left);
       }},
      {"the mouse taken by another window",
       [this] {
         SetCapture(main.ReadB.Handle());
         ReleaseCapture();
         MoveMouseTo(OnScreen(GapPoint(8)));
         ReleaseMouseButton(MouseButton::Left);
       }},
      {"a dialog opening",
       [this] {
         main.AboutBClick();
         PumpMessages();
         MoveMouseTo(OnScreen({20, GapPoint(8).y}));
         ReleaseMouseButton(MouseButton::Left);
         winetest::Click(about.okAB.Handle());
         PumpMessages();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Read();
    const Snapshot read = Take();
    DragRow(2, GapPoint(7));
    ASSERT_TRUE(main.CHlist.IsDragging());
    ASSERT_EQ(7, main.CHlist.DropGap());
    c.cancelAndRelease();
    ExpectNoDrag();
    EXPECT_EQ(read, Take());
    EXPECT_EQ(2, main.CHlist.SelectedRow());
    EXPECT_FALSE(main.SaveB.IsEnabled());

    SetForegroundWindow(main.Handle());
    DropRow(2, GapPoint(8));
    EXPECT_EQ("Station 2", Rows()[7].second) << "the next drag works";
  }
}

TEST_F(DragTest, AChangeToTheRowsDuringTheDragEndsIt) {
  Seed(10);
  Read();
  DragRow(2, GapPoint(7));
  ASSERT_TRUE(main.CHlist.IsDragging());
  TypeKeys({VK_MENU, VK_DOWN});  // the selected channel one place down, from the keyboard
  EXPECT_FALSE(main.CHlist.IsDragging());
  EXPECT_EQ("Station 2", Rows()[3].second);
  MoveMouseTo(OnScreen(GapPoint(8)));
  ReleaseMouseButton(MouseButton::Left);
  ExpectNoDrag();
  EXPECT_EQ("Station 2", Rows()[3].second) << "the release drops nothing";
  EXPECT_EQ("Station 7", Rows()[7].second);
  EXPECT_EQ(3, main.CHlist.SelectedRow());
}

TEST_F(DragTest, TheInsertionMarkShowsWhereTheRowWillLandAndGoesWithTheDrag) {
  Seed(10);
  Read();
  EXPECT_FALSE(MarkShowsAbove(7));
  DragRow(2, GapPoint(7));
  EXPECT_EQ(7, main.CHlist.DropGap());
  EXPECT_TRUE(MarkShowsAbove(7));
  EXPECT_FALSE(MarkShowsAbove(6));
  EXPECT_FALSE(MarkShowsAbove(8));

  MoveMouseTo(OnScreen(GapPoint(1)));
  EXPECT_EQ(1, main.CHlist.DropGap());
  EXPECT_TRUE(MarkShowsAbove(1));
  EXPECT_FALSE(MarkShowsAbove(7));
  EXPECT_NE(NoDropCursor(), GetCursor());

  TypeKeys({VK_ESCAPE});
  EXPECT_FALSE(MarkShowsAbove(1));
}

TEST_F(DragTest, NearAndBeyondAnEdgeTheListScrollsFasterTheFurtherOut) {
  Seed(200);
  Read();
  const RECT client = Client();
  const int height = RowHeight();
  DragRow(3, GapPoint(10));
  ASSERT_TRUE(main.CHlist.IsDragging());
  EXPECT_EQ(0, TopRow());

  const int atEdge = ScrollPerTickAt(client.bottom - height / 2);
  const int rowOut = ScrollPerTickAt(client.bottom + height / 2);
  const int threeOut = ScrollPerTickAt(client.bottom + 2 * height + height / 2);
  EXPECT_EQ(1, atEdge);
  EXPECT_EQ(2, rowOut);
  EXPECT_EQ(4, threeOut);
  EXPECT_EQ(-1, main.CHlist.DropGap()) << "outside the list";
  EXPECT_EQ(NoDropCursor(), GetCursor());

  const int rowsTop = RowBounds(TopRow()).top;
  EXPECT_EQ(-1, ScrollPerTickAt(rowsTop + height / 2));
  EXPECT_EQ(-3, ScrollPerTickAt(rowsTop - height - height / 2));

  const int inViewAtStart = static_cast<int>(SendMessageA(List(), LVM_GETCOUNTPERPAGE, 0, 0));
  ScrollPerTickAt(client.bottom + 2 * height + height / 2);
  NextScroll();
  MoveMouseTo(OnScreen({200, (client.bottom + rowsTop) / 2}));
  PumpMessages();
  EXPECT_EQ(0, NextScroll()) << "away from the edges the list stands still";
  const int target = main.CHlist.DropGap();
  ASSERT_GT(target - 1, inViewAtStart) << "the row lands where it could not be seen";
  ReleaseMouseButton(MouseButton::Left);
  EXPECT_EQ("Station 3", Rows()[static_cast<size_t>(target - 1)].second);
  EXPECT_EQ(target - 1, main.CHlist.SelectedRow());
}

TEST_F(DragTest, ADropRepaintsOnlyTheRowsInViewThatChanged) {
  Seed(100);
  Read();
  DragRow(20, GapPoint(3));
  ASSERT_EQ(3, main.CHlist.DropGap());
  UpdateWindow(List());

  // The release is handled, and nothing painted, before the update region is read.
  INPUT release = winetest::MouseInputAt(OnScreen(GapPoint(3)), MOUSEEVENTF_LEFTUP);
  SendInput(1, &release, sizeof release);
  const DWORD start = GetTickCount();
  const auto inTime = [start] { return GetTickCount() - start < 1000; };
  while (main.CHlist.IsDragging() && inTime()) {
    MSG message;
    while (inTime() && (PeekMessageA(&message, nullptr, 0, WM_PAINT - 1, PM_REMOVE) ||
                        PeekMessageA(&message, nullptr, WM_PAINT + 1, 0xFFFFFFFF, PM_REMOVE))) {
      gui::Application::Dispatch(message);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 2, QS_ALLINPUT);
  }
  ASSERT_FALSE(main.CHlist.IsDragging()) << "the release did not end the drag within a second";
  ASSERT_EQ(3, main.CHlist.SelectedRow());

  HRGN update = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(ERROR, GetUpdateRgn(List(), update, FALSE));
  const int inView = static_cast<int>(SendMessageA(List(), LVM_GETCOUNTPERPAGE, 0, 0));
  ASSERT_GT(inView, 22);
  for (int row = 0; row < inView; ++row) {
    const RECT bounds = RowBounds(row);
    EXPECT_EQ(row >= 3 && row <= 20, RectInRegion(update, &bounds) != FALSE) << "row " << row;
  }
  DeleteObject(update);
}

TEST_F(DragTest, WhileADialogIsOpenNothingCanBeDragged) {
  Seed(10);
  Read();
  const Snapshot read = Take();
  main.AboutBClick();
  PumpMessages();
  ASSERT_FALSE(main.IsEnabled());
  RECT dialog;
  GetWindowRect(about.Handle(), &dialog);
  // Pressed in the numbers column, clear of the dialog.
  const POINT press = OnScreen({20, RowCentre(2).y});
  const POINT release = OnScreen({20, GapPoint(8).y});
  ASSERT_FALSE(PtInRect(&dialog, press));
  ASSERT_FALSE(PtInRect(&dialog, release));

  const auto dragInNumbersColumn = [&] {
    MoveMouseTo(press);
    PressLeftButton();
    MoveMouseTo({press.x, (press.y + release.y) / 2});
    MoveMouseTo(release);
    ReleaseMouseButton(MouseButton::Left);
  };
  dragInNumbersColumn();
  ExpectNoDrag();
  EXPECT_EQ(read, Take());
  EXPECT_FALSE(main.SaveB.IsEnabled());

  winetest::Click(about.okAB.Handle());
  PumpMessages();
  SetForegroundWindow(main.Handle());
  dragInNumbersColumn();
  EXPECT_EQ("Station 2", Rows()[7].second) << "the same drag with the dialog closed";
}

TEST_F(DragTest, AClickWithoutADragSelectsAndADoubleClickOpensTheProperties) {
  Seed(10);
  Read();
  const Snapshot read = Take();
  const POINT centre = OnScreen(RowCentre(4));
  MoveMouseTo(centre);
  PressLeftButton();
  MoveMouseTo({centre.x + 1, centre.y + 1});  // within the drag threshold
  ReleaseMouseButton(MouseButton::Left);
  ExpectNoDrag();
  EXPECT_EQ(4, main.CHlist.SelectedRow());
  EXPECT_EQ(read, Take());
  EXPECT_FALSE(main.SaveB.IsEnabled());

  MoveMouseTo(OnScreen(RowCentre(6)));
  for (int click = 0; click < 2; ++click) {
    PressMouseButton(MouseButton::Left);
    ReleaseMouseButton(MouseButton::Left);
  }
  EXPECT_TRUE(edit.IsVisible());
  EXPECT_FALSE(main.IsEnabled());
  EXPECT_EQ("6", edit.posL.Text());
  EXPECT_EQ(read, Take());
  winetest::Click(edit.cancelEB.Handle());
  PumpMessages();
}

// A cancelled drag is one that never happened: the list shows again the rows it showed when
// the drag began, however far the drag scrolled it.
TEST_F(DragTest, ACancelledDragGoesBackToTheRowsItShowedWhenItBegan) {
  Seed(200);
  struct Case {
    const char* how;
    std::function<void()> cancelAndRelease;
  };
  const Case cases[] = {
      {"Escape",
       [] {
         TypeKeys({VK_ESCAPE});
         ReleaseMouseButton(MouseButton::Left);
       }},
      {"release outside", [] { ReleaseMouseButton(MouseButton::Left); }},
      {"right click",
       [this] {
         main.CHlist.onContextMenu = [](int, POINT) {};
         PressMouseButton(MouseButton::Right);
         ReleaseMouseButton(MouseButton::Right);
         ReleaseMouseButton(MouseButton::Left);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Read();
    const Snapshot read = Take();
    DragRow(3, GapPoint(10));
    ASSERT_TRUE(main.CHlist.IsDragging());
    MoveMouseTo(OnScreen({200, Client().bottom + 2 * RowHeight()}));
    const DWORD start = GetTickCount();
    while (TopRow() < 20 && GetTickCount() - start < 3000) {
      winetest::PumpMessagesFor(20);
    }
    ASSERT_GE(TopRow(), 20) << "the drag scrolled the list";
    c.cancelAndRelease();
    PumpMessages();
    ExpectNoDrag();
    EXPECT_EQ(0, TopRow());
    EXPECT_EQ(read, Take());
    EXPECT_EQ(3, main.CHlist.SelectedRow());
  }
}

// However a drag ends, it leaves nothing of itself behind: the list stops scrolling, the mouse
// is free, the insertion mark is gone and the pointer is the list's own again.
TEST_F(DragTest, HoweverADragEndsTheScrollingTheMarkAndTheCursorEndWithIt) {
  Seed(200);
  const HCURSOR hand = LoadCursorA(nullptr, MAKEINTRESOURCEA(32649));  // IDC_HAND
  struct Case {
    const char* how;
    bool scrolling;  // ended while the list scrolls below its last row in view
    std::function<void()> end;
  };
  const Case cases[] = {
      {"Escape", true,
       [this, hand] {
         TypeKeys({VK_ESCAPE});
         MoveMouseTo(OnScreen({200, Client().bottom / 2}));
         EXPECT_EQ(hand, GetCursor()) << "the button still down, the drag over";
         ReleaseMouseButton(MouseButton::Left);
       }},
      {"a right click", true,
       [this] {
         // Had the list taken the click, the menu it opens would wait for keys that never come.
         main.CHlist.onContextMenu = [](int, POINT) {};
         winetest::RightClickThenType(OnScreen({200, Client().bottom + RowHeight() / 2}), {});
         ReleaseMouseButton(MouseButton::Left);
       }},
      {"a release outside", true, [] { ReleaseMouseButton(MouseButton::Left); }},
      {"a drop at the bottom edge", true,
       [this] { ReleaseLeftButtonAt(OnScreen({200, Client().bottom - RowHeight() / 2})); }},
      {"a drop where the row was", false, [] { ReleaseMouseButton(MouseButton::Left); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Read();
    if (c.scrolling) {
      DragRow(3, GapPoint(10));
      MoveMouseTo(OnScreen({200, Client().bottom + RowHeight() / 2}));
      ASSERT_GT(NextScroll(), 0) << "the list scrolls";
    } else {
      DragRow(4, GapPoint(4));
      ASSERT_TRUE(MarkShowsAbove(4));
    }
    c.end();
    PumpMessages();
    ExpectNoDrag();
    const int top = TopRow();
    winetest::PumpMessagesFor(300);
    EXPECT_EQ(top, TopRow()) << "the list stands still";
    if (!c.scrolling) {
      EXPECT_FALSE(MarkShowsAbove(4));
    }
    MoveMouseTo(OnScreen({200, Client().bottom / 2}));
    EXPECT_EQ(hand, GetCursor());
  }
}

}  // namespace
