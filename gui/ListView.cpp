#include "gui/ListView.h"

#include <commctrl.h>

#include <vector>

namespace gui {
namespace {

const DWORD ListStyle =
    LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER;

}  // namespace

ListView::ListView(Window& parent, const ControlArgs& args)
    : Control(parent, WC_LISTVIEWA, ListStyle, WS_EX_CLIENTEDGE, args) {
  SendMessageA(Handle(), LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT,
               LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  Subclass();
}

void ListView::AddColumn(const std::string& title, int width) {
  LVCOLUMNA column = {};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.pszText = const_cast<char*>(title.c_str());
  column.cx = width;
  SendMessageA(Handle(), LVM_INSERTCOLUMNA, static_cast<WPARAM>(columns_),
               reinterpret_cast<LPARAM>(&column));
  ++columns_;
  FillLastColumn();
}

int ListView::ColumnWidth(int column) const {
  return static_cast<int>(SendMessageA(Handle(), LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
}

int ListView::RowCount() const {
  return static_cast<int>(SendMessageA(Handle(), LVM_GETITEMCOUNT, 0, 0));
}

void ListView::AppendRow(const std::string& caption, const std::string& second) {
  LVITEMA item = {};
  item.mask = LVIF_TEXT;
  item.iItem = RowCount();
  item.pszText = const_cast<char*>(caption.c_str());
  const auto row = static_cast<int>(
      SendMessageA(Handle(), LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
  SetCellText(row, 1, second);
}

void ListView::DeleteAllRows() {
  SendMessageA(Handle(), LVM_DELETEALLITEMS, 0, 0);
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

void ListView::SetCellText(int row, int column, const std::string& text) {
  LVITEMA item = {};
  item.iSubItem = column;
  item.pszText = const_cast<char*>(text.c_str());
  SendMessageA(Handle(), LVM_SETITEMTEXTA, static_cast<WPARAM>(row),
               reinterpret_cast<LPARAM>(&item));
}

int ListView::SelectedRow() const {
  return static_cast<int>(
      SendMessageA(Handle(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void ListView::SelectRow(int row) {
  LVITEMA item = {};
  item.stateMask = LVIS_SELECTED;
  item.state = LVIS_SELECTED;
  SendMessageA(Handle(), LVM_SETITEMSTATE, static_cast<WPARAM>(row),
               reinterpret_cast<LPARAM>(&item));
}

void ListView::ScrollIntoView(int row) {
  SendMessageA(Handle(), LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
}

LRESULT ListView::OnNotify(const NMHDR& header) {
  if (header.code == LVN_ITEMCHANGED) {
    const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
    const bool selectionChanged =
        (change.uChanged & LVIF_STATE) && ((change.uNewState ^ change.uOldState) & LVIS_SELECTED);
    if (selectionChanged && change.iItem >= 0 && onSelectItem) {
      onSelectItem(change.iItem, (change.uNewState & LVIS_SELECTED) != 0);
    }
  } else if (header.code == NM_DBLCLK && onDoubleClick) {
    onDoubleClick();
  } else if (header.code == NM_RCLICK && onRightClick) {
    const DWORD position = GetMessagePos();
    const POINT screen = {static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
    onRightClick(RowAt(screen), screen);
  }
  return 0;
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
