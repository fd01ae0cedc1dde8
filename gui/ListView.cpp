#include "gui/ListView.h"

#include "gui/Window.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace gui {
namespace {

const DWORD ListStyle =
    LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER;

const UINT DragScrollInterval = 50;
const int InsertionMarkThickness = 2;

HCURSOR SystemCursor(WORD id) {
  return LoadCursorA(nullptr, MAKEINTRESOURCEA(id));
}

const WORD HandCursor = 32649;    // IDC_HAND
const WORD NoDropCursor = 32648;  // IDC_NO

POINT ClientPoint(LPARAM lParam) {
  return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

}  // namespace

ListView::ListView(Window& parent, const ControlArgs& args)
    : Control(parent, WC_LISTVIEWA, ListStyle, WS_EX_CLIENTEDGE, args),
      columnsDpi_(parent.Dpi()),
      scrollTimer_(parent) {
  SendMessageA(Handle(), LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT,
               LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  Subclass();
  DescribeItemsToScreenReaders();
  MakeMarkFont();
  scrollTimer_.SetInterval(DragScrollInterval);
  scrollTimer_.onTimer = [this] { ScrollWhileDragging(); };
}

void ListView::AddColumn(const std::string& title, int width) {
  LVCOLUMNA column = {};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.pszText = const_cast<char*>(title.c_str());
  column.cx = Parent().Scale(width);
  SendMessageA(Handle(), LVM_INSERTCOLUMNA, static_cast<WPARAM>(columns_),
               reinterpret_cast<LPARAM>(&column));
  ++columns_;
  FillLastColumn();
}

// The columns keep their widths in proportion, also those the user has dragged.
void ListView::ApplyDpi(SIZE anchorGrowth) {
  Control::ApplyDpi(anchorGrowth);
  const UINT dpi = Parent().Dpi();
  for (int column = 0; column + 1 < columns_; ++column) {
    const int width =
        MulDiv(ColumnWidth(column), static_cast<int>(dpi), static_cast<int>(columnsDpi_));
    SendMessageA(Handle(), LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELPARAM(width, 0));
  }
  columnsDpi_ = dpi;
  FillLastColumn();
  MakeMarkFont();
}

// The list's own font, in bold.
void ListView::MakeMarkFont() {
  LOGFONTA font = {};
  GetObjectA(Parent().ControlFont(), sizeof font, &font);
  font.lfWeight = FW_BOLD;
  markFont_ = Font(CreateFontIndirectA(&font));
}

int ListView::ColumnWidth(int column) const {
  return static_cast<int>(SendMessageA(Handle(), LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
}

void ListView::SetRowCount(int rows) {
  CancelDrag();
  rows_ = rows;
  if (selected_ >= rows) {
    selected_ = -1;
  }
  emptiedInPause_ = emptiedInPause_ || (paused_ && rows == 0);
  if (!paused_ || rows < toldRows_) {
    TellRowCount();
  }
}

void ListView::TellRowCount() {
  SendMessageA(Handle(), LVM_SETITEMCOUNT, static_cast<WPARAM>(rows_),
               LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
  toldRows_ = rows_;
}

// The list invalidates each row of the range on its own, also those out of view: for a long
// move that is thousands of calls for nothing.
void ListView::RedrawRows(int firstRow, int lastRow) {
  CancelDrag();
  const int top = TopRow();
  const int first = std::max(firstRow, top);
  const int last = std::min({lastRow, top + RowsInView(), rows_ - 1});
  if (first <= last) {
    SendMessageA(Handle(), LVM_REDRAWITEMS, static_cast<WPARAM>(first), last);
  }
}

std::string ListView::CellText(int row, int column) const {
  // The list gives no length of a text; grow the buffer until the text fits.
  std::vector<char> buffer(256);
  for (;;) {
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = buffer.data();
    item.cchTextMax = static_cast<int>(buffer.size());
    const auto length = static_cast<size_t>(SendMessageA(
        Handle(), LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)));
    if (length + 1 < buffer.size()) {
      return std::string(buffer.data(), length);
    }
    buffer.resize(buffer.size() * 2);
  }
}

void ListView::SelectRow(int row) {
  MoveSelectionTo(row, LVIS_SELECTED);
}

// Typed text selects a row as a click does, moving the focus mark with it.
void ListView::SelectAndFocus(int row) {
  MoveSelectionTo(row, LVIS_SELECTED | LVIS_FOCUSED);
  ScrollIntoView(row);
}

// Left to itself, the list clears the old selection by looking at every row: the one row that
// is selected is unselected first.
void ListView::MoveSelectionTo(int row, UINT states) {
  if (selected_ >= 0 && selected_ != row) {
    SetStates(selected_, LVIS_SELECTED, 0);
  }
  SetStates(row, states, states);
}

// Keys typed within twice the double-click time of each other make one text.
bool ListView::IsTyping() const {
  return !typed_.empty() && GetTickCount() - lastTyped_ < 2 * GetDoubleClickTime();
}

bool ListView::TakesAsText(const MSG& message) const {
  return message.hwnd == Handle() && IsSpaceInTypedText(message.message, message.wParam);
}

bool ListView::IsSpaceInTypedText(UINT message, WPARAM key) const {
  return message == WM_KEYDOWN && key == VK_SPACE && IsTyping();
}

// One text is searched from the selected row on; after a pause a key starts a new text,
// searched from the row after it.
void ListView::TypeAhead(char typed) {
  const bool extends = IsTyping();
  lastTyped_ = GetTickCount();
  typed_ = extends ? typed_ + typed : std::string(1, typed);
  if (rows_ == 0 || !findRow) {
    return;
  }
  const int from = selected_ < 0 ? 0 : (extends ? selected_ : selected_ + 1) % rows_;
  const int found = findRow(from, typed_);
  if (found >= 0 && found < rows_) {
    SelectAndFocus(found);
  }
}

void ListView::SetStates(int row, UINT mask, UINT states) {
  LVITEMA item = {};
  item.stateMask = mask;
  item.state = states;
  SendMessageA(Handle(), LVM_SETITEMSTATE, static_cast<WPARAM>(row),
               reinterpret_cast<LPARAM>(&item));
}

void ListView::ScrollIntoView(int row) {
  SendMessageA(Handle(), LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
}

int ListView::TopRow() const {
  return static_cast<int>(SendMessageA(Handle(), LVM_GETTOPINDEX, 0, 0));
}

// The rows fully in view; the one below them may show in part.
int ListView::RowsInView() const {
  return static_cast<int>(SendMessageA(Handle(), LVM_GETCOUNTPERPAGE, 0, 0));
}

int ListView::SelectedByTheList() const {
  return static_cast<int>(
      SendMessageA(Handle(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

RECT ListView::RowOnScreen(int row) const {
  RECT bounds = RowBounds(row);
  MapWindowPoints(Handle(), nullptr, reinterpret_cast<POINT*>(&bounds), 2);
  return bounds;
}

RECT ListView::RowBounds(int row) const {
  RECT bounds = {LVIR_BOUNDS, 0, 0, 0};
  SendMessageA(Handle(), LVM_GETITEMRECT, static_cast<WPARAM>(row),
               reinterpret_cast<LPARAM>(&bounds));
  return bounds;
}

int ListView::RowHeight() const {
  const RECT bounds = RowBounds(TopRow());
  return std::max(1, static_cast<int>(bounds.bottom - bounds.top));
}

ListView::RedrawPause::RedrawPause(ListView& list) : list_(list) {
  SendMessageA(list_.Handle(), WM_SETREDRAW, FALSE, 0);
  list_.paused_ = true;
}

ListView::RedrawPause::~RedrawPause() {
  list_.paused_ = false;
  if (list_.rows_ != list_.toldRows_) {
    list_.TellRowCount();
  }
  SendMessageA(list_.Handle(), WM_SETREDRAW, TRUE, 0);
  if (list_.emptiedInPause_ && list_.rows_ > 0) {
    list_.ScrollIntoView(0);
  }
  list_.emptiedInPause_ = false;
  InvalidateRect(list_.Handle(), nullptr, TRUE);
}

LRESULT ListView::OnNotify(const NMHDR& header) {
  switch (header.code) {
    case LVN_GETDISPINFOA: {
      auto& item = const_cast<NMLVDISPINFOA&>(reinterpret_cast<const NMLVDISPINFOA&>(header)).item;
      if ((item.mask & LVIF_TEXT) && item.cchTextMax > 0) {
        const std::string text = cellText ? cellText(item.iItem, item.iSubItem) : std::string();
        lstrcpynA(item.pszText, text.c_str(), item.cchTextMax);
      }
      return 0;
    }
    case LVN_ITEMCHANGED: {
      const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
      if (change.uChanged & LVIF_STATE) {
        OnItemChanged(change.iItem, change.uOldState, change.uNewState);
      }
      return 0;
    }
    case LVN_ODSTATECHANGED:
      // A range changed at once; ask the list where the selection is now.
      selected_ = SelectedByTheList();
      return 0;
    case LVN_BEGINDRAG:
      BeginDrag(reinterpret_cast<const NMLISTVIEW&>(header).iItem);
      return 0;
    case NM_CUSTOMDRAW:
      return OnCustomDraw(header);
    case NM_DBLCLK:
      if (onDoubleClick) {
        onDoubleClick();
      }
      return 0;
    case NM_RCLICK:
      if (onContextMenu) {
        const DWORD position = GetMessagePos();
        const POINT screen = {static_cast<short>(LOWORD(position)),
                              static_cast<short>(HIWORD(position))};
        onContextMenu(RowAt(screen), screen);
      }
      return 0;
    default:
      return 0;
  }
}

// Row -1 stands for every row, as when the whole selection is cleared. Selecting a row with
// the focus mark, Wine's list clears every row first, the row itself included, and then tells
// of the row as if it had stayed selected: a row that the list says is selected is the
// selected one, whatever it says it was.
void ListView::OnItemChanged(int row, UINT oldState, UINT newState) {
  const bool selected = (newState & LVIS_SELECTED) != 0;
  const bool changed = ((oldState ^ newState) & LVIS_SELECTED) != 0;
  if (row == -1) {
    // Every row changed at once, as when a click on no row clears the selection.
    const int before = std::exchange(selected_, SelectedByTheList());
    if (before >= 0 && before != selected_ && onSelectItem) {
      onSelectItem(before, false);
    }
  } else if (selected) {
    selected_ = row;
  } else if (changed && row == selected_) {
    selected_ = -1;
  }
  if (changed && row >= 0 && onSelectItem) {
    onSelectItem(row, selected);
  }
}

bool ListView::OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (drag_ != DragPhase::None && OnDragMessage(message, wParam, lParam, result)) {
    return true;
  }
  if (message == WM_SETCURSOR && LOWORD(lParam) == HTCLIENT) {
    SetCursor(SystemCursor(HandCursor));
    result = TRUE;
    return true;
  }
  // The list's own search asks its owner for rows by the focus mark, which a move leaves
  // behind: the search here starts at the selected row.
  if (message == WM_CHAR && wParam >= 0x20 && wParam != 0x7F) {
    TypeAhead(static_cast<char>(wParam));
    result = 0;
    return true;
  }
  // Left to the list, a space in a typed name would select the row with the focus mark, which
  // need not be the one the text found.
  if (IsSpaceInTypedText(message, wParam)) {
    result = 0;
    return true;
  }
  if (message == WM_SIZE) {
    result = CallOriginal(message, wParam, lParam);
    FillLastColumn();
    return true;
  }
  if (message == WM_WINDOWPOSCHANGED) {
    Resize(wParam, lParam, result);
    return true;
  }
  if (message == ItemDescriptionMessage()) {
    *reinterpret_cast<std::string*>(lParam) = DescriptionOf(static_cast<int>(wParam));
    result = 0;
    return true;
  }
  if (message == WM_SETFOCUS) {
    result = CallOriginal(message, wParam, lParam);
    ShowFocusMark();
    return true;
  }
  // The system asks with the place -1, -1 when the menu was asked for by a key; a right click
  // has been answered already, as NM_RCLICK. A window that holds its commands back under a
  // box, a dialog or a menu opens no menu, though another program may still ask for one.
  if (message == WM_CONTEXTMENU) {
    if (lParam == -1 && Parent().TakesCommands()) {
      AskForMenuByKey();
    }
    result = 0;
    return true;
  }
  return false;
}

// Until the list has handled its new place it counts the rows in view as they were: a
// selected row among them stays in view.
void ListView::Resize(WPARAM wParam, LPARAM lParam, LRESULT& result) {
  const int top = TopRow();
  const bool selectionInView = selected_ >= top && selected_ < top + RowsInView();
  result = CallOriginal(WM_WINDOWPOSCHANGED, wParam, lParam);
  if (selectionInView) {
    ScrollIntoView(selected_);
  }
}

std::string ListView::DescriptionOf(int row) const {
  if (row < 0 || row >= rows_) {
    return {};
  }
  std::string description = rowMarked && rowMarked(row) ? markDescription : std::string();
  if (rowDimmed && rowDimmed(row)) {
    description += (description.empty() ? "" : ", ") + dimDescription;
  }
  return description;
}

// Tabbing into a list where no row has the focus mark would show no sign of where the
// keyboard is: the mark goes on the first row, which the arrow keys then start from.
void ListView::ShowFocusMark() {
  const auto focused =
      SendMessageA(Handle(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED);
  if (rows_ > 0 && focused < 0) {
    SetStates(0, LVIS_FOCUSED, LVIS_FOCUSED);
  }
}

// The menu opens below the left end of the selected row's caption, where a right click on it
// would open it.
void ListView::AskForMenuByKey() {
  if (!onContextMenu) {
    return;
  }
  POINT at = {0, 0};
  if (selected_ >= 0) {
    ScrollIntoView(selected_);
    const RECT row = RowOnScreen(selected_);
    at = {row.left + Parent().Scale(8), row.bottom};
  } else {
    ClientToScreen(Handle(), &at);
  }
  onContextMenu(selected_, at);
}

void ListView::AbandonInput() {
  CancelDrag();
  EndDrag();
}

// The list's own handling of the mouse must not see a drag: a release would select the row
// under the pointer, a right click would open the context menu.
bool ListView::OnDragMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // A dialog that disables the window leaves the mouse captured here: the drag ends with it.
  if (IsDragging() && !IsWindowEnabled(GetAncestor(Handle(), GA_ROOT))) {
    CancelDrag();
  }
  switch (message) {
    case WM_MOUSEMOVE:
      if (IsDragging()) {
        TrackDrag(ClientPoint(lParam));
      }
      ShowDragCursor();
      return true;
    case WM_LBUTTONUP:
      if (IsDragging()) {
        Drop(ClientPoint(lParam));
      } else {
        ReleaseButtons(wParam);
      }
      return true;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      CancelDrag();
      return true;
    case WM_RBUTTONUP:
      ReleaseButtons(wParam);
      return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
      return true;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE && IsDragging()) {
        CancelDrag();
        return true;
      }
      return false;
    case WM_GETDLGCODE:
      // Escape goes to the list, not to the window's dialog manager.
      result = CallOriginal(message, wParam, lParam) | (IsDragging() ? DLGC_WANTALLKEYS : 0);
      return true;
    case WM_SETCURSOR:
      ShowDragCursor();
      result = TRUE;
      return true;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lParam) != Handle()) {
        CancelDrag();
        EndDrag();
      }
      return false;
    default:
      return false;
  }
}

void ListView::BeginDrag(int row) {
  if (!onDrop || row < 0 || row >= rows_ || drag_ != DragPhase::None) {
    return;
  }
  SetCapture(Handle());
  drag_ = DragPhase::Dragging;
  dragRow_ = row;
  dropGap_ = -1;
  dragTopRow_ = TopRow();
  POINT pointer;
  GetCursorPos(&pointer);
  ScreenToClient(Handle(), &pointer);
  TrackDrag(pointer);
}

void ListView::TrackDrag(POINT client) {
  MoveInsertionMark(GapAt(client));
  scrollStep_ = ScrollStepAt(client);
  scrollTimer_.SetEnabled(scrollStep_ != 0);
  ShowDragCursor();
}

// A release outside the list cancels the drag.
void ListView::Drop(POINT client) {
  const int gap = GapAt(client);
  const int from = dragRow_;
  if (gap < 0) {
    CancelDrag();
  }
  EndDrag();
  const int to = gap > from ? gap - 1 : gap;
  if (gap >= 0 && to != from) {
    onDrop(from, to);
  }
}

// The drag is over but keeps the mouse until its buttons are up. Nothing happened: the list
// scrolls back to where it was.
void ListView::CancelDrag() {
  if (drag_ != DragPhase::Dragging) {
    return;
  }
  drag_ = DragPhase::Cancelled;
  StopTracking();
  const int scrolled = TopRow() - dragTopRow_;
  if (scrolled != 0) {
    SendMessageA(Handle(), LVM_SCROLL, 0, -scrolled * RowHeight());
  }
}

void ListView::StopTracking() {
  MoveInsertionMark(-1);
  scrollTimer_.SetEnabled(false);
}

// The phase goes first: the capture changing as it is released is not a loss.
void ListView::EndDrag() {
  StopTracking();
  drag_ = DragPhase::None;
  dragRow_ = -1;
  if (GetCapture() == Handle()) {
    ReleaseCapture();
  }
}

void ListView::ReleaseButtons(WPARAM buttonsStillDown) {
  if ((buttonsStillDown & (MK_LBUTTON | MK_RBUTTON)) == 0) {
    EndDrag();
  }
}

// Over the headers a row lands before the first row in view, below the last row after it;
// over a row, on the side of its middle the pointer is.
int ListView::GapAt(POINT client) const {
  RECT area;
  GetClientRect(Handle(), &area);
  if (!PtInRect(&area, client)) {
    return -1;
  }
  const int top = TopRow();
  const int height = RowHeight();
  const int offset = std::max(0, static_cast<int>(client.y - RowBounds(top).top));
  const int row = top + offset / height;
  if (row >= rows_) {
    return rows_;
  }
  return offset % height >= height / 2 ? row + 1 : row;
}

// Within a row's height of the top or bottom edge of the rows the list scrolls one row a tick,
// and one more for each row's height the pointer is further out, a page at most.
int ListView::ScrollStepAt(POINT client) const {
  RECT area;
  GetClientRect(Handle(), &area);
  const int height = RowHeight();
  const int rowsTop = RowBounds(TopRow()).top;
  int step = 0;
  if (client.y < rowsTop + height) {
    step = -(1 + (rowsTop + height - 1 - client.y) / height);
  } else if (client.y >= area.bottom - height) {
    step = 1 + (client.y - (area.bottom - height)) / height;
  }
  const int page = std::max(1, RowsInView());
  return std::clamp(step, -page, page);
}

void ListView::ScrollWhileDragging() {
  SendMessageA(Handle(), LVM_SCROLL, 0, scrollStep_ * RowHeight());
  POINT pointer;
  GetCursorPos(&pointer);
  ScreenToClient(Handle(), &pointer);
  TrackDrag(pointer);
}

void ListView::ShowDragCursor() const {
  SetCursor(SystemCursor(IsDragging() && dropGap_ < 0 ? NoDropCursor : HandCursor));
}

void ListView::MoveInsertionMark(int gap) {
  if (gap == dropGap_) {
    return;
  }
  if (dropGap_ >= 0) {
    const RECT old = InsertionMarkBounds(dropGap_);
    InvalidateRect(Handle(), &old, TRUE);
  }
  dropGap_ = gap;
  if (gap >= 0) {
    const RECT now = InsertionMarkBounds(gap);
    InvalidateRect(Handle(), &now, TRUE);
  }
}

// The mark lies inside the row the dragged row will land in, on the side of the gap: a drop
// then repaints no row that the move leaves alone.
RECT ListView::InsertionMarkBounds(int gap) const {
  const bool above = gap <= dragRow_;
  RECT bounds = RowBounds(above ? gap : gap - 1);
  RECT client;
  GetClientRect(Handle(), &client);
  bounds.left = client.left;
  bounds.right = client.right;
  if (above) {
    bounds.bottom = bounds.top + InsertionMarkThickness;
  } else {
    bounds.top = bounds.bottom - InsertionMarkThickness;
  }
  return bounds;
}

// The insertion mark is drawn over the painted rows, so that it works with every version of
// the common controls.
LRESULT ListView::OnCustomDraw(const NMHDR& header) const {
  const auto& draw = reinterpret_cast<const NMCUSTOMDRAW&>(header);
  const bool insertionMark = IsDragging() && dropGap_ >= 0;
  switch (draw.dwDrawStage) {
    case CDDS_PREPAINT:
      return (rowMarked || rowDimmed ? CDRF_NOTIFYITEMDRAW : CDRF_DODEFAULT) |
             (insertionMark ? CDRF_NOTIFYPOSTPAINT : CDRF_DODEFAULT);
    case CDDS_ITEMPREPAINT:
      return DrawRow(header);
    case CDDS_POSTPAINT:
      if (insertionMark) {
        const RECT mark = InsertionMarkBounds(dropGap_);
        FillRect(draw.hdc, &mark, GetSysColorBrush(COLOR_WINDOWTEXT));
      }
      return CDRF_DODEFAULT;
    default:
      return CDRF_DODEFAULT;
  }
}

// A dimmed row is grey, the colour of disabled text, on the window's colour; selected, it has
// the two colours the other way round. The high-contrast themes make that pair readable, which
// grey on the selection's colour need not be. The list paints a row it is told is selected in
// the selection's colours, whatever it is asked.
LRESULT ListView::DrawRow(const NMHDR& header) const {
  auto& draw = const_cast<NMLVCUSTOMDRAW&>(reinterpret_cast<const NMLVCUSTOMDRAW&>(header));
  const int row = static_cast<int>(draw.nmcd.dwItemSpec);
  if (row >= rows_) {
    return CDRF_DODEFAULT;
  }
  LRESULT result = CDRF_DODEFAULT;
  if (rowMarked && rowMarked(row)) {
    SelectObject(draw.nmcd.hdc, markFont_.Get());
    result = CDRF_NEWFONT;
  }
  if (rowDimmed && rowDimmed(row)) {
    const bool selected = row == selected_;
    draw.nmcd.uItemState &= ~static_cast<UINT>(CDIS_SELECTED);
    draw.clrText = GetSysColor(selected ? COLOR_WINDOW : COLOR_GRAYTEXT);
    draw.clrTextBk = GetSysColor(selected ? COLOR_GRAYTEXT : COLOR_WINDOW);
    result = CDRF_NEWFONT;
  }
  return result;
}

int ListView::RowAt(POINT screen) const {
  LVHITTESTINFO hit = {};
  hit.pt = screen;
  ScreenToClient(Handle(), &hit.pt);
  return static_cast<int>(SendMessageA(Handle(), LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
}

void ListView::FillLastColumn() {
  if (columns_ < 2) {
    return;
  }
  RECT client;
  GetClientRect(Handle(), &client);
  int others = 0;
  for (int column = 0; column + 1 < columns_; ++column) {
    others += ColumnWidth(column);
  }
  SendMessageA(Handle(), LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(columns_ - 1),
               MAKELPARAM(client.right - others, 0));
}

}  // namespace gui
