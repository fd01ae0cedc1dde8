/*
 * Builds and runs a modal dialog that shows a fixed help text, a title and a picture. The
 * constructor creates the controls and joins the text lines into one string for the memo, so
 * nothing is left to fill in when Open shows the dialog. The button and the Escape key both end in
 * okABClick, which closes it.
 */
#include "ui/Unit3.h"

#include "ui/res/resource.h"

#include <iterator>

TaboutF* aboutF = nullptr;

namespace {

// The trailing blanks belong to the lines: the box wraps them as they stand.
const char* const AboutLines[] = {
    "This is a program for newer versions of ATI TV tuners such as Ati TV wonder ",
    "which store information about TV channels in registry. It uses default registry ",
    "address and may not be always correct. This is why you can modiffy the path if ",
    "you know how to.",
    "You can edit channels by moving them with arrow-buttons, and also modify their ",
    "name, preview and listing properties by double-clicking on a channel. Click Load ",
    "to load registry info, and Save to save changed data. You can also use channel ",
    "position 0, but I don't recommend it.",
    "",
    "I also wrote a program for older version of ATI tv tuners which store info about ",
    "channels in a file.",
    "",
    "Contacs:",
    "corvane@example.org",
    "http://www.example.org/corvane/",
};

// The first line is added before the loop, so that a break stands only between lines and none at
// the end. An empty entry still gets its break: the text before it, two breaks in a row, then the
// text after it, which shows as a blank line.
std::string AboutText() {
  std::string text = AboutLines[0];
  for (std::size_t line = 1; line < std::size(AboutLines); ++line) {
    text += "\r\n";
    text += AboutLines[line];
  }
  return text;
}

const int TitleFontHeight = 16;

}  // namespace

TaboutF::TaboutF(HWND owner)
    : gui::Dialog(gui::WindowArgs::Dialog("About", 409, 322, owner)),
      okAB(*this, gui::Place(167, 288, 75, 25, "&Ok", true)),
      Memo1(*this, gui::Place(8, 64, 393, 209, AboutText(), true)),
      Label1(*this, gui::Place(16, 16, 174, 20, "Corvane v2.0"), TitleFontHeight),
      Image1(*this, gui::Place(332, 8, 49, 49, ""), IDB_MEDIA) {
  // The handler holds a pointer to this dialog, so the object must stay at its address while the
  // button can be clicked.
  okAB.onClick = [this] { okABClick(); };
}

// Out of line, so that the callers share one copy of what destroys the many controls.
TaboutF::~TaboutF() = default;

void TaboutF::Open(gui::Window& opener) {
  OpenOver(opener);
}

void TaboutF::okABClick() {
  Close();
}

void TaboutF::OnEscapeKey() {
  okABClick();
}
