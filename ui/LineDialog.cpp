#include "ui/LineDialog.h"

namespace {

// The layout, in pixels at 96 DPI: the refusal's lines push the buttons down.
const int Width = 280;
const int Margin = 12;
const int RefusalTop = 56;
const int RefusalLineHeight = 13;
const int ButtonWidth = 75;
const int ButtonHeight = 25;
const int ButtonGap = 6;
const int ButtonsBelowRefusal = 7;
const int BottomMargin = 7;

int ButtonsTop(const LineQuestion& question) {
  return RefusalTop + question.refusalLines * RefusalLineHeight + ButtonsBelowRefusal;
}

int CancelLeft() {
  return Width - Margin - ButtonWidth;
}

}  // namespace

TLineF::TLineF(HWND owner, const LineQuestion& question)
    : gui::Dialog(gui::WindowArgs::Dialog(question.caption, Width,
                                          ButtonsTop(question) + ButtonHeight + BottomMargin,
                                          owner)),
      promptL(*this, gui::Place(Margin, 12, 200, 13, question.prompt), gui::Label::AccessKey{}),
      LineE(*this, gui::Place(Margin, 30, question.boxWidth, 21, "", true)),
      OkLB(*this, gui::Place(CancelLeft() - ButtonGap - ButtonWidth, ButtonsTop(question),
                             ButtonWidth, ButtonHeight, question.okText, true)),
      cancelLB(*this, gui::Place(CancelLeft(), ButtonsTop(question), ButtonWidth, ButtonHeight,
                                 "&Cancel", true)),
      errorL(*this, gui::Place(Margin, RefusalTop, Width - 2 * Margin,
                               question.refusalLines * RefusalLineHeight)) {
  OkLB.onClick = [this] { OkLBClick(); };
  cancelLB.onClick = [this] { cancelLBClick(); };
}

// Out of line, so that the callers share one copy of what destroys the many controls.
TLineF::~TLineF() = default;

// The dialog manager selects the text of a box that takes the focus, so that typing replaces it.
void TLineF::Ask(gui::Window& opener, const std::string& line) {
  LineE.SetText(line);
  errorL.SetText("");
  OpenOver(opener);
  LineE.Focus();
}

// The focus selects the refused line again, so that the next try replaces it. The dialog
// closes before the line is handed on, so that what it does lands in a window the user can
// work in again.
void TLineF::OkLBClick() {
  const std::string line = LineE.Text();
  const std::optional<std::string> refusal = Refusal(line);
  if (refusal) {
    errorL.SetText(*refusal);
    LineE.Focus();
    return;
  }
  Close();
  Take(line);
}

void TLineF::cancelLBClick() {
  Close();
}

void TLineF::OnEnterKey() {
  OkLBClick();
}

void TLineF::OnEscapeKey() {
  cancelLBClick();
}
