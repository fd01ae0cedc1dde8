#pragma once

#include "gui/Control.h"

#include <functional>
#include <string>

namespace gui {

// A report-style list whose rows belong to its owner: it holds only their number, and asks
// for a cell's text when it paints it, so filling or changing thousands of rows sends the
// list one message rather than one per row and cell. One row at most is selected; the user
// cannot edit texts or sort by the headers. The last column fills the list's width each
// time the list's size changes.
class ListView : public Control {
 public:
  ListView(Window& parent, const ControlArgs& args);

  // The width is in pixels at 96 DPI.
  void AddColumn(const std::string& title, int width);
  int ColumnWidth(int column) const;

  int RowCount() const { return rows_; }
  void SetRowCount(int rows);
  // Paints the rows again from the owner's texts.
  void RedrawRows(int firstRow, int lastRow);
  // The text the list shows in a cell.
  std::string CellText(int row, int column) const;

  // The selected row, or -1.
  int SelectedRow() const { return selected_; }
  // Selects the row, leaving the focus mark where it is.
  void SelectRow(int row);
  void ScrollIntoView(int row);

  // Holds off painting while it lives, for a burst of changes. A row count that grows in the
  // meantime reaches the list when the pause ends: the list works out its scroll range again
  // for every count it is given, which for a Read of 10,000 rows one by one cost more than
  // half a second under Wine. A count that shrinks reaches it at once, so the list never
  // asks for the text of a row that is gone.
  class RedrawPause {
   public:
    explicit RedrawPause(ListView& list);
    ~RedrawPause();
    RedrawPause(const RedrawPause&) = delete;
    RedrawPause& operator=(const RedrawPause&) = delete;

   private:
    ListView& list_;
  };

  // The text of a cell, asked for whenever the list paints or reports it.
  std::function<std::string(int row, int column)> cellText;
  std::function<void(int row, bool selected)> onSelectItem;
  std::function<void()> onDoubleClick;
  // A right click, with the row under the mouse (-1 for none) and where the mouse is.
  std::function<void(int row, POINT screen)> onRightClick;

 private:
  LRESULT OnNotify(const NMHDR& header) override;
  bool OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void ApplyDpi(SIZE anchorGrowth) override;
  void OnItemChanged(int row, UINT oldState, UINT newState);
  void SetSelected(int row, bool selected);
  void FillLastColumn();
  int RowAt(POINT screen) const;
  void TellRowCount();

  int columns_ = 0;
  // The DPI the columns' widths are for.
  UINT columnsDpi_;
  int rows_ = 0;
  // The count the list was last given.
  int toldRows_ = 0;
  bool paused_ = false;
  // The list finds its selected row by walking every row before it; the row is kept here.
  int selected_ = -1;
};

}  // namespace gui
