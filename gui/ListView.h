#pragma once

#include "gui/Control.h"
#include "gui/GdiObject.h"
#include "gui/Timer.h"

#include <functional>
#include <string>

namespace gui {

// A report-style list whose rows belong to its owner: it holds only their number, and asks
// for a cell's text when it paints it, so filling or changing thousands of rows sends the
// list one message rather than one per row and cell. One row at most is selected; the user
// cannot edit texts or sort by the headers. The last column fills the list's width each
// time the list's size changes.
//
// A row can be dragged to another place: pressed, moved past the system's drag threshold and
// released between two rows, it is reported as a drop; an insertion mark shows where it will
// land, and the list scrolls while the pointer is near or beyond its top or bottom edge.
// Escape, the right button, a release outside the list and the loss of the mouse capture
// cancel the drag, as does any change to the rows while it lasts; a cancelled drag leaves the
// list showing the rows it showed when the drag began.
//
// Rows can be marked, drawn in bold, and dimmed, drawn in the system's grey text as folder
// windows draw hidden files; a screen reader is told the description of each. A list that
// gets shorter keeps the selected row in view if it was.
class ListView : public Control {
 public:
  ListView(Window& parent, const ControlArgs& args);

  // The width is in pixels at 96 DPI.
  void AddColumn(const std::string& title, int width);
  int ColumnWidth(int column) const;

  int RowCount() const { return rows_; }
  void SetRowCount(int rows);
  // Paints the rows again from the owner's texts, those of them that are in view.
  void RedrawRows(int firstRow, int lastRow);
  // The text the list shows in a cell.
  std::string CellText(int row, int column) const;

  // The selected row, or -1.
  int SelectedRow() const { return selected_; }
  // Selects the row, leaving the focus mark where it is.
  void SelectRow(int row);
  // Selects the row and puts the focus mark on it, as a click does, and scrolls it into view.
  void SelectAndFocus(int row);
  void ScrollIntoView(int row);
  // Where a row lies on the screen.
  RECT RowOnScreen(int row) const;
  // The first row in view.
  int TopRow() const;

  // Whether the key goes down while a name is being typed to find a row, within the pause
  // after the last key typed: a space then is part of the text, not a key of a command.
  bool TakesAsText(const MSG& message) const;

  bool IsDragging() const { return drag_ == DragPhase::Dragging; }
  // Where the dragged row would land: before this row, RowCount() for after the last, or -1
  // while no drag runs or the pointer is outside the list, where a drop is not possible.
  int DropGap() const { return IsDragging() ? dropGap_ : -1; }

  // Holds off painting while it lives, for a burst of changes. A row count that grows in the
  // meantime reaches the list when the pause ends: the list works out its scroll range again
  // for every count it is given, which for a Read of 10,000 rows one by one cost more than
  // half a second under Wine. A count that shrinks reaches it at once, so the list never
  // asks for the text of a row that is gone. A list emptied during the pause shows its new
  // rows from the first, not at the place the old ones were scrolled to.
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
  // Whether a row is marked, asked for whenever the list paints it.
  std::function<bool(int row)> rowMarked;
  // What a screen reader is told of a marked row.
  std::string markDescription;
  // Whether a row is dimmed, asked for whenever the list paints it.
  std::function<bool(int row)> rowDimmed;
  // What a screen reader is told of a dimmed row, after the mark's description.
  std::string dimDescription;
  std::function<void(int row, bool selected)> onSelectItem;
  std::function<void()> onDoubleClick;
  // The list's menu is asked for: by a right click, with the row under the mouse (-1 for
  // none) and where the mouse is; by Shift+F10 or the menu key, with the selected row (or -1)
  // and a place at that row, or at the list's top-left corner without one.
  std::function<void(int row, POINT screen)> onContextMenu;
  // The row that text typed into the list finds, searching from `start` and wrapping to the
  // top, or -1 for none.
  std::function<int(int start, const std::string& typed)> findRow;
  // A dragged row released between two rows: the row it goes to, counted as the rows stand
  // before the move. Not called for a drop that leaves the row where it was.
  std::function<void(int fromRow, int toRow)> onDrop;

 private:
  LRESULT OnNotify(const NMHDR& header) override;
  bool OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void ApplyDpi(SIZE anchorGrowth) override;
  void AbandonInput() override;
  void Resize(WPARAM wParam, LPARAM lParam, LRESULT& result);
  void MakeMarkFont();
  std::string DescriptionOf(int row) const;
  void OnItemChanged(int row, UINT oldState, UINT newState);
  int SelectedByTheList() const;
  void ShowFocusMark();
  void AskForMenuByKey();
  void MoveSelectionTo(int row, UINT states);
  void SetStates(int row, UINT mask, UINT states);
  void FillLastColumn();
  int RowAt(POINT screen) const;
  void TellRowCount();
  bool IsTyping() const;
  bool IsSpaceInTypedText(UINT message, WPARAM key) const;
  void TypeAhead(char typed);
  RECT RowBounds(int row) const;
  int RowHeight() const;
  int RowsInView() const;

  // Cancelled: a drag that ended without a drop keeps the mouse until every button is up, so
  // the release of the button that is still down is not taken for a click.
  enum class DragPhase { None, Dragging, Cancelled };
  void BeginDrag(int row);
  bool OnDragMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  void TrackDrag(POINT client);
  void Drop(POINT client);
  void CancelDrag();
  void StopTracking();
  void EndDrag();
  void ReleaseButtons(WPARAM buttonsStillDown);
  int GapAt(POINT client) const;
  int ScrollStepAt(POINT client) const;
  void ScrollWhileDragging();
  void ShowDragCursor() const;
  void MoveInsertionMark(int gap);
  RECT InsertionMarkBounds(int gap) const;
  LRESULT OnCustomDraw(const NMHDR& header) const;
  LRESULT DrawRow(const NMHDR& header) const;

  int columns_ = 0;
  // The DPI the columns' widths are for.
  UINT columnsDpi_;
  int rows_ = 0;
  // The count the list was last given.
  int toldRows_ = 0;
  bool paused_ = false;
  bool emptiedInPause_ = false;
  // Text typed in quick succession, and when its last key came.
  std::string typed_;
  DWORD lastTyped_ = 0;
  // The list finds its selected row by walking every row before it; the row is kept here.
  int selected_ = -1;

  DragPhase drag_ = DragPhase::None;
  int dragRow_ = -1;
  int dropGap_ = -1;
  // The first row in view when the drag began.
  int dragTopRow_ = 0;
  Font markFont_;
  // Rows the list scrolls at each tick while dragging: negative upwards, 0 for none.
  int scrollStep_ = 0;
  Timer scrollTimer_;
};

}  // namespace gui
