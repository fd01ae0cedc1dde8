#include "gui/ListView.h"

#include "gui/Window.h"

#include <commctrl.h>

#include <vector>

namespace gui {
namespace {

const DWORD ListStyle =
    LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER;

}  // namespace

ListView::ListView(Window& parent, const ControlArgs& args)
    : Control(parent, WC_LISTVIEWA, ListStyle, WS_EX_CLIENTEDGE, args),
      columnsDpi_(parent.Dpi()) {
  SendMessageA(Handle(), LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT,
               LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  Subclass();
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
}

int ListView::ColumnWidth(int column) const {
  return static_cast<int>(SendMessageA(Handle(), LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
}

void ListView::SetRowCount(int rows) {
  rows_ = rows;
  if (selected_ >= rows) {
    selected_ = -1;
  }
  if (!paused_ || rows < toldRows_) {
    TellRowCount();
  }
}

void ListView::TellRowCount() {
  SendMessageA(Handle(), LVM_SETITEMCOUNT, static_cast<WPARAM>(rows_),
               LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
  toldRows_ = rows_;
}

void ListView::RedrawRows(int firstRow, int lastRow) {
  SendMessageA(Handle(), LVM_REDRAWITEMS, static_cast<WPARAM>(firstRow), lastRow);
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
  // Left to itself, the list clears the old selection by looking at every row: unselect the
  // one row that is selected first.
  if (selected_ >= 0 && selected_ != row) {
    SetSelected(selected_, false);
  }
  SetSelected(row, true);
}

void ListView::SetSelected(int row, bool selected) {
  LVITEMA item = {};
  item.stateMask = LVIS_SELECTED;
  item.state = selected ? LVIS_SELECTED : 0;
  SendMessageA(Handle(), LVM_SETITEMSTATE, static_cast<WPARAM>(row),
               reinterpret_cast<LPARAM>(&item));
}

void ListView::ScrollIntoView(int row) {
  SendMessageA(Handle(), LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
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
      selected_ = static_cast<int>(
          SendMessageA(Handle(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
      return 0;
    case NM_DBLCLK:
      if (onDoubleClick) {
        onDoubleClick();
      }
      return 0;
    case NM_RCLICK:
      if (onRightClick) {
        const DWORD position = GetMessagePos();
        const POINT screen = {static_cast<short>(LOWORD(position)),
                              static_cast<short>(HIWORD(position))};
        onRightClick(RowAt(screen), screen);
      }
      return 0;
    default:
      return 0;
  }
}

// Row -1 stands for every row, as when the whole selection is cleared.
void ListView::OnItemChanged(int row, UINT oldState, UINT newState) {
  if (((oldState ^ newState) & LVIS_SELECTED) == 0) {
    return;
  }
  const bool selected = (newState & LVIS_SELECTED) != 0;
  if (selected) {
    selected_ = row;
  } else if (row == -1 || row == selected_) {
    selected_ = -1;
  }
  if (row >= 0 && onSelectItem) {
    onSelectItem(row, selected);
  }
}

bool ListView::OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message == WM_SETCURSOR && LOWORD(lParam) == HTCLIENT) {
    SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(32649)));  // IDC_HAND
    result = TRUE;
    return true;
  }
  if (message == WM_SIZE) {
    result = CallOriginal(message, wParam, lParam);
    FillLastColumn();
    return true;
  }
  return false;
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
