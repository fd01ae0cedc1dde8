#pragma once

#include "gui/Control.h"

#include <functional>
#include <string>

namespace gui {

// A report-style list of rows with a caption and one more column of text. One row at most is
// selected; the user cannot edit texts or sort by the headers. The last column fills the
// list's width each time the list's size changes.
class ListView : public Control {
 public:
  ListView(Window& parent, const ControlArgs& args);

  void AddColumn(const std::string& title, int width);
  int ColumnWidth(int column) const;

  int RowCount() const;
  void AppendRow(const std::string& caption, const std::string& second);
  void DeleteAllRows();
  std::string CellText(int row, int column) const;
  void SetCellText(int row, int column, const std::string& text);

  // The selected row, or -1.
  int SelectedRow() const;
  // Selects the row, leaving the focus mark where it is.
  void SelectRow(int row);
  void ScrollIntoView(int row);

  std::function<void(int row, bool selected)> onSelectItem;
  std::function<void()> onDoubleClick;
  // A right click, with the row under the mouse (-1 for none) and where the mouse is.
  std::function<void(int row, POINT screen)> onRightClick;

 private:
  LRESULT OnNotify(const NMHDR& header) override;
  bool OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void FillLastColumn();
  int RowAt(POINT screen) const;

  int columns_ = 0;
};

}  // namespace gui
