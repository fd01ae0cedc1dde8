#include "ui/Unit5.h"

#include <utility>

TFindF* FindF = nullptr;

TFindF::TFindF(HWND owner)
    : gui::Dialog(gui::WindowArgs::Dialog("Find", 280, 108, owner)),
      promptL(*this, gui::Place(12, 12, 200, 13, "Find &what:"), gui::Label::AccessKey{}),
      TextE(*this, gui::Place(12, 30, 256, 21, "", true)),
      FindMB(*this, gui::Place(112, 76, 75, 25, "&Find next", true)),
      cancelMB(*this, gui::Place(193, 76, 75, 25, "&Cancel", true)),
      errorL(*this, gui::Place(12, 56, 256, 13, "")) {
  FindMB.onClick = [this] { FindMBClick(); };
  cancelMB.onClick = [this] { cancelMBClick(); };
}

// Out of line, so that the callers share one copy of what destroys the many controls.
TFindF::~TFindF() = default;

// The dialog manager selects the text of a box that takes the focus, so that typing replaces it.
void TFindF::Open(gui::Window& opener, const std::string& lastText, TryText tryText) {
  tryText_ = std::move(tryText);
  TextE.SetText(lastText);
  errorL.SetText("");
  OpenOver(opener);
  TextE.Focus();
}

void TFindF::FindMBClick() {
  const std::string text = TextE.Text();
  if (text.empty()) {
    Refuse("Type a part of a channel name.");
    return;
  }
  if (!tryText_(text)) {
    Refuse("No channel name contains \"" + text + "\".");
    return;
  }
  Close();
}

void TFindF::cancelMBClick() {
  Close();
}

void TFindF::OnEnterKey() {
  FindMBClick();
}

void TFindF::OnEscapeKey() {
  cancelMBClick();
}

// The focus selects the text again, so that the next try replaces it.
void TFindF::Refuse(const std::string& why) {
  errorL.SetText(why);
  TextE.Focus();
}
