#include "tests/wine/MainWindowFixture.h"
#include "tests/wine/ScaledLayout.h"

#include "gui/Dpi.h"
#include "gui/MessageDialog.h"
#include "ui/res/resource.h"

#include <string>
#include <vector>

// The windows and the message box at the DPI of the test's prefix: every place, size
// and font scaled from the design, every text whole, nothing on top of anything else.
namespace {

using winetest::DesignedPlace;
using winetest::ExpectedDpi;
using winetest::PumpMessages;

class DpiLayoutTest : public winetest::MainWindowFixture {
 protected:
  // A fatal failure here makes googletest skip the test body, which would be meaningless at
  // another DPI: every expected figure is computed from dpi.
  void SetUp() override {
    MainWindowFixture::SetUp();
    ASSERT_EQ(dpi, gui::DpiOf(main.Handle())) << "the prefix's display is not at the DPI asked";
  }

  // The figures are left, top, width and height at 96 DPI. At 144 DPI, for example, ReadB belongs
  // at 888, 48, since 592 and 32 are multiplied by 1.5.
  void ExpectMainLayout() const {
    winetest::ExpectScaledPlaces({{"Reg", main.Reg.Handle(), 144, 4, 433, 21},
                                  {"ReadB", main.ReadB.Handle(), 592, 32, 75, 25},
                                  {"CHlist", main.CHlist.Handle(), 8, 32, 570, 361},
                                  {"ExitB", main.ExitB.Handle(), 592, 368, 75, 25},
                                  {"SaveB", main.SaveB.Handle(), 592, 72, 75, 25},
                                  {"upB", main.upB.Handle(), 615, 120, 29, 41},
                                  {"downB", main.downB.Handle(), 615, 168, 29, 41},
                                  {"AboutB", main.AboutB.Handle(), 605, 272, 49, 49}},
                                 dpi);
    // Only the corner is compared, because a label's size follows its text and font.
    winetest::ExpectScaledCorner("label1", main.label1.Handle(), 10, 8, dpi);
  }

  // Set when the fixture is constructed, so it is ready before SetUp compares it with the window's
  // own DPI.
  const UINT dpi = ExpectedDpi();
};

// Includes the title bar and the borders, unlike ClientSize.
SIZE OutsideSize(HWND window) {
  RECT bounds;
  GetWindowRect(window, &bounds);
  return {bounds.right - bounds.left, bounds.bottom - bounds.top};
}

// A client rectangle starts at 0, 0, so its right and bottom are the width and height.
SIZE ClientSize(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  return {client.right, client.bottom};
}

// The expected size stays a fraction, so neither way of rounding is favoured: a width of 365 at
// 144 DPI is 547.5, and both 547 and 548 pass.
void ExpectScaledSize(const char* what, SIZE actual, int designWidth, int designHeight, UINT dpi) {
  SCOPED_TRACE(what);
  EXPECT_NEAR(designWidth * static_cast<double>(dpi) / 96.0, actual.cx, 1.0) << "width";
  EXPECT_NEAR(designHeight * static_cast<double>(dpi) / 96.0, actual.cy, 1.0) << "height";
}

// The design gives this window's size from the outside, frame included, whereas the dialogs below
// are measured by their client areas.
TEST_F(DpiLayoutTest, TheMainWindowKeepsItsOutsideSizeAndItsControlsTheirPlacesScaled) {
  ExpectScaledSize("main window", OutsideSize(main.Handle()), 688, 431, dpi);
  ExpectMainLayout();
  winetest::ExpectNoOverlapInside(main.Handle());
}

TEST_F(DpiLayoutTest, TheMainWindowsTextsAreWholeInTheirFonts) {
  for (const gui::Button* button : {&main.ReadB, &main.SaveB, &main.ExitB}) {
    winetest::ExpectFont("button", button->Handle(), 11, dpi);
    winetest::ExpectButtonTextFits(button->Handle());
  }
  winetest::ExpectFont("label1", main.label1.Handle(), 11, dpi);
  winetest::ExpectLabelTextFits(main.label1.Handle());
  winetest::ExpectFont("Reg", main.Reg.Handle(), 11, dpi);
  winetest::ExpectEditLineFits(main.Reg.Handle());
  winetest::ExpectFont("CHlist", main.CHlist.Handle(), 11, dpi);
  // The first column is 70 wide in the design, which makes 105 at 144 DPI and 140 at 192.
  EXPECT_NEAR(70 * static_cast<double>(dpi) / 96.0, main.CHlist.ColumnWidth(0), 1.0);
}

TEST_F(DpiLayoutTest, TheDialogFramesHoldTheirClientAreasAndControlsScaled) {
  ExpectScaledSize("properties", ClientSize(edit.Handle()), 365, 121, dpi);
  winetest::ExpectScaledPlaces({{"listCB", edit.listCB.Handle(), 16, 30, 17, 17},
                                {"GroupBox1", edit.GroupBox1.Handle(), 64, 14, 193, 49},
                                {"NameE", edit.NameE.Handle(), 72, 28, 177, 21},
                                {"Image1", edit.Image1.Handle(), 272, 24, 24, 28},
                                {"previewCB", edit.previewCB.Handle(), 304, 30, 65, 17},
                                {"OkEB", edit.OkEB.Handle(), 104, 88, 75, 25},
                                {"cancelEB", edit.cancelEB.Handle(), 184, 88, 75, 25}},
                               dpi);
  winetest::ExpectScaledCorner("posL", edit.posL.Handle(), 40, 30, dpi);
  winetest::ExpectNoOverlapInside(edit.Handle());

  ExpectScaledSize("about", ClientSize(about.Handle()), 409, 322, dpi);
  winetest::ExpectScaledPlaces({{"Image1", about.Image1.Handle(), 332, 8, 49, 49},
                                {"Memo1", about.Memo1.Handle(), 8, 64, 393, 209},
                                {"okAB", about.okAB.Handle(), 167, 288, 75, 25}},
                               dpi);
  winetest::ExpectScaledCorner("Label1", about.Label1.Handle(), 16, 16, dpi);
  winetest::ExpectNoOverlapInside(about.Handle());

  ExpectScaledSize("move to", ClientSize(moveTo.Handle()), 280, 108, dpi);
  winetest::ExpectScaledPlaces({{"LineE", moveTo.LineE.Handle(), 12, 30, 90, 21},
                                {"errorL", moveTo.errorL.Handle(), 12, 56, 256, 13},
                                {"OkLB", moveTo.OkLB.Handle(), 112, 76, 75, 25},
                                {"cancelLB", moveTo.cancelLB.Handle(), 193, 76, 75, 25}},
                               dpi);
  winetest::ExpectScaledCorner("promptL", moveTo.promptL.Handle(), 12, 12, dpi);

  // Four lines of room for the refusal of a text found nowhere push the buttons down.
  ExpectScaledSize("find", ClientSize(find.Handle()), 280, 147, dpi);
  winetest::ExpectScaledPlaces({{"LineE", find.LineE.Handle(), 12, 30, 256, 21},
                                {"errorL", find.errorL.Handle(), 12, 56, 256, 52},
                                {"OkLB", find.OkLB.Handle(), 112, 115, 75, 25},
                                {"cancelLB", find.cancelLB.Handle(), 193, 115, 75, 25}},
                               dpi);
  winetest::ExpectScaledCorner("promptL", find.promptL.Handle(), 12, 12, dpi);

  ExpectScaledSize("flags", ClientSize(flagsDialog.Handle()), 280, 117, dpi);
  winetest::ExpectScaledPlaces({{"previewCB", flagsDialog.previewCB.Handle(), 12, 34, 120, 17},
                                {"listCB", flagsDialog.listCB.Handle(), 12, 56, 120, 17},
                                {"OkFB", flagsDialog.OkFB.Handle(), 112, 84, 75, 25},
                                {"cancelFB", flagsDialog.cancelFB.Handle(), 193, 84, 75, 25}},
                               dpi);
  winetest::ExpectScaledCorner("rangeL", flagsDialog.rangeL.Handle(), 12, 12, dpi);
}

TEST_F(DpiLayoutTest, TheDialogsTextsAreWholeInTheirFonts) {
  winetest::ExpectFont("previewCB", edit.previewCB.Handle(), 11, dpi);
  winetest::ExpectCheckBoxTextFits(edit.previewCB.Handle());
  winetest::ExpectFont("GroupBox1", edit.GroupBox1.Handle(), 11, dpi);
  winetest::ExpectGroupCaptionFits(edit.GroupBox1.Handle());
  edit.NameE.SetText("Station 12");
  winetest::ExpectFont("NameE", edit.NameE.Handle(), 11, dpi);
  winetest::ExpectEditLineFits(edit.NameE.Handle());
  edit.posL.SetText("123");
  winetest::ExpectFont("posL", edit.posL.Handle(), 13, dpi);
  winetest::ExpectLabelTextFits(edit.posL.Handle());
  for (const gui::Button* button : {&edit.OkEB, &edit.cancelEB, &about.okAB}) {
    winetest::ExpectFont("button", button->Handle(), 11, dpi);
    winetest::ExpectButtonTextFits(button->Handle());
  }
  winetest::ExpectFont("Label1", about.Label1.Handle(), 16, dpi);
  winetest::ExpectLabelTextFits(about.Label1.Handle());
  winetest::ExpectFont("Memo1", about.Memo1.Handle(), 11, dpi);
  winetest::ExpectMemoLinesFit(about.Memo1.Handle());
  // A label grown by a longer text must still keep clear of its neighbours.
  winetest::ExpectNoOverlapInside(edit.Handle());

  // The longest texts the move-to dialog shows, for a list of 10,000 channels.
  moveTo.promptL.SetText("Move channel 9999 to channel number:");
  moveTo.errorL.SetText("Type a number from 0 to 9999.");
  moveTo.LineE.SetText("9999");
  winetest::ExpectFont("promptL", moveTo.promptL.Handle(), 11, dpi);
  winetest::ExpectLabelTextFits(moveTo.promptL.Handle());
  winetest::ExpectFont("errorL", moveTo.errorL.Handle(), 11, dpi);
  winetest::ExpectWrappedTextFits(moveTo.errorL.Handle());
  winetest::ExpectEditLineFits(moveTo.LineE.Handle());
  for (const gui::Button* button : {&moveTo.OkLB, &moveTo.cancelLB}) {
    winetest::ExpectButtonTextFits(button->Handle());
  }
  winetest::ExpectNoOverlapInside(moveTo.Handle());

  find.LineE.SetText("Eurosport 2 Xtra HD.");
  winetest::ExpectFont("promptL", find.promptL.Handle(), 11, dpi);
  winetest::ExpectLabelTextFits(find.promptL.Handle());
  winetest::ExpectEditLineFits(find.LineE.Handle());
  for (const gui::Button* button : {&find.OkLB, &find.cancelLB}) {
    winetest::ExpectButtonTextFits(button->Handle());
  }
  winetest::ExpectNoOverlapInside(find.Handle());

  // The longest range of a list of 10,000 channels.
  flagsDialog.rangeL.SetText("Channels 9998 to 9999");
  winetest::ExpectFont("rangeL", flagsDialog.rangeL.Handle(), 11, dpi);
  winetest::ExpectLabelTextFits(flagsDialog.rangeL.Handle());
  for (const gui::CheckBox* box : {&flagsDialog.previewCB, &flagsDialog.listCB}) {
    winetest::ExpectFont("box", box->Handle(), 11, dpi);
    winetest::ExpectCheckBoxTextFits(box->Handle());
  }
  for (const gui::Button* button : {&flagsDialog.OkFB, &flagsDialog.cancelFB}) {
    winetest::ExpectButtonTextFits(button->Handle());
  }
  winetest::ExpectNoOverlapInside(flagsDialog.Handle());
}

// Words of the widest letters, each too long to share a line with the next, and spaces
// between them: the text of `length` characters whose refusal takes the most lines.
std::string WideWords(char letter, std::size_t wordLength, std::size_t length) {
  std::string text;
  while (text.size() < length) {
    text += text.size() % (wordLength + 1) == wordLength ? ' ' : letter;
  }
  return text;
}

// The find dialog's refusal of a text found nowhere, as the main window's find has it shown,
// is whole in its label and its label clear of the other controls, however long the text: a
// name; forty of the widest letters in the words that take the most lines, W in words of
// twelve and the ligature OE of code page 1252 in words of thirteen; and three hundred, of
// which the refusal shows forty.
TEST_F(DpiLayoutTest, FindsRefusalOfATextFoundNowhereIsWhole) {
  Seed(2);
  Read();
  const std::string quote = "No channel name contains \"";
  const std::string ligatures = WideWords('\x8C', 13, 300);
  struct Case {
    const char* name;
    std::string text;
    std::string refusal;
  };
  const Case cases[] = {
      {"a name", "Discovery Channel", quote + "Discovery Channel\"."},
      {"forty Ws", WideWords('W', 12, 40), quote + WideWords('W', 12, 40) + "\"."},
      {"forty OE ligatures", ligatures.substr(0, 40), quote + ligatures.substr(0, 40) + "\"."},
      {"three hundred", ligatures, quote + ligatures.substr(0, 40) + "...\"."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    main.Session().Find();
    PumpMessages();
    ASSERT_TRUE(find.IsVisible());
    find.LineE.SetText(c.text);
    winetest::Click(find.OkLB.Handle());
    PumpMessages();
    ASSERT_TRUE(find.IsVisible());
    EXPECT_EQ(c.refusal, find.errorL.Text());
    winetest::ExpectFont("errorL", find.errorL.Handle(), 11, dpi);
    winetest::ExpectWrappedTextFits(find.errorL.Handle());
    winetest::ExpectNoOverlapInside(find.Handle());
    winetest::Click(find.cancelLB.Handle());
    PumpMessages();
  }
}

// The drawings come in three sets, whose resource numbers lie 1000 apart. A set serves from its
// own DPI up to the next: 120 DPI still takes the design's drawing, 168 the one for 144, and 192
// and above the largest.
TEST_F(DpiLayoutTest, ThePicturesAreTheDrawingsForTheDpi) {
  const WORD offset = dpi >= 192 ? 2000 : dpi >= 144 ? 1000 : 0;
  struct Case {
    const char* name;
    const gui::Picture& picture;
    WORD designId;
  };
  const Case cases[] = {{"upB", main.upB.Shown(), IDB_UP_ARROW},
                        {"downB", main.downB.Shown(), IDB_DOWN_ARROW},
                        {"AboutB", main.AboutB.Shown(), IDB_MEDIA},
                        {"magnifier", edit.Image1.Shown(), IDB_MAGNIFIER},
                        {"about picture", about.Image1.Shown(), IDB_MEDIA}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.designId + offset, c.picture.DrawingId());
  }
  // The arrows are drawn at their own size, which the buttons must hold inside their edges.
  for (const gui::PictureButton* button : {&main.upB, &main.downB, &main.AboutB}) {
    RECT client;
    GetClientRect(button->Handle(), &client);
    // Asks for four pixels to spare in each direction, whatever the DPI, so that the drawing stays
    // clear of the button's edges.
    EXPECT_LE(button->Shown().Size().cx + 4, client.right);
    EXPECT_LE(button->Shown().Size().cy + 4, client.bottom);
  }
}

RECT WindowBounds(HWND window) {
  RECT bounds;
  GetWindowRect(window, &bounds);
  return bounds;
}

// The margins of a control to the right and bottom edges of its window's client area.
SIZE FarMargins(const gui::Control& control) {
  RECT client;
  GetClientRect(GetParent(control.Handle()), &client);
  const RECT bounds = winetest::BoundsInParent(control.Handle());
  // A negative margin would mean that the control reaches past that edge of the client area.
  return {client.right - bounds.right, client.bottom - bounds.bottom};
}

// Compares without tolerance, for places that must be met to the pixel: a rectangle the system
// suggested, or one measured earlier.
bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A move to a monitor of another DPI, as the system announces it to a per-monitor aware
// window: the new DPI and the rectangle it suggests.
void AnnounceDpi(const gui::Window& window, UINT dpi, const RECT& suggested) {
  // The low and high words carry the DPI across and down, which are equal on Windows. The message
  // holds only a pointer to the rectangle, which is sound because SendMessage returns after the
  // window has handled it.
  SendMessageA(window.Handle(), gui::DpiChangedMessage, MAKEWPARAM(dpi, dpi),
               reinterpret_cast<LPARAM>(&suggested));
  // Lets the window work through whatever the change has left in the queue before anything is
  // measured.
  PumpMessages();
}

TEST_F(DpiLayoutTest, AMoveToAMonitorOfAnotherDpiRescalesTheWindowAndBackAgain) {
  // Differs from the starting DPI in every case: 192 if that is 144, otherwise 144. The move can
  // therefore go down as well as up.
  const UINT other = dpi == 144 ? 192 : 144;
  // This ratio scales what was measured at the starting DPI, while ratioTo96 scales design
  // figures. Going from 192 to 144 they are 0.75 and 1.5, so they must not be swapped.
  const double ratio = static_cast<double>(other) / dpi;
  const double ratioTo96 = other / 96.0;
  const std::vector<const gui::Control*> controls = {
      &main.label1, &main.Reg, &main.ReadB, &main.CHlist, &main.ExitB,
      &main.SaveB, &main.upB, &main.downB, &main.AboutB};
  std::vector<RECT> before;
  // Kept for the end of the test, where the same controls must be back at exactly these places.
  for (const gui::Control* control : controls) {
    before.push_back(winetest::BoundsInParent(control->Handle()));
  }
  const RECT window = WindowBounds(main.Handle());
  // The far margins are measured before the move because the design states places and sizes, not
  // distances to the right and bottom edges.
  const SIZE readMargins = FarMargins(main.ReadB);
  const SIZE saveMargins = FarMargins(main.SaveB);
  const SIZE exitMargins = FarMargins(main.ExitB);
  const SIZE listMargins = FarMargins(main.CHlist);
  const SIZE upMargins = FarMargins(main.upB);
  const SIZE downMargins = FarMargins(main.downB);
  const SIZE aboutMargins = FarMargins(main.AboutB);

  // The top left corner stays and the size is cut to whole pixels: a window of 688 by 431 at 96
  // DPI is suggested 1032 by 646 at 144.
  const RECT suggested = {window.left, window.top,
                          window.left + static_cast<LONG>((window.right - window.left) * ratio),
                          window.top + static_cast<LONG>((window.bottom - window.top) * ratio)};
  AnnounceDpi(main, other, suggested);

  EXPECT_TRUE(SameRect(suggested, WindowBounds(main.Handle()))) << "the suggested rectangle";
  // These two hang on the top left corner, so their places follow from the design alone. The
  // others depend on the client size, which is what the suggested rectangle leaves inside the
  // frame.
  winetest::ExpectScaledPlaces({{"Reg", main.Reg.Handle(), 144, 4, 433, 21}}, other);
  winetest::ExpectScaledCorner("label1", main.label1.Handle(), 10, 8, other);
  // Anchored to the right or bottom: the margins to those edges scale, the sizes scale where
  // the control does not stretch, the top edge where it is anchored there. A margin is the
  // difference of two rounded edges, so up to a pixel off the exact figure at either DPI; the
  // ratio scales the pixel the one measured before may be off.
  const double marginRounding = 1.0 + ratio;
  struct Anchored {
    const char* name;
    const gui::Control& control;
    SIZE margins;
    int designTop;  // -1: anchored to the bottom
    int designWidth;  // -1: stretches
    int designHeight;
  };
  for (const Anchored& anchored :
       {Anchored{"ReadB", main.ReadB, readMargins, 32, 75, 25},
        Anchored{"SaveB", main.SaveB, saveMargins, 72, 75, 25},
        Anchored{"ExitB", main.ExitB, exitMargins, -1, 75, 25},
        Anchored{"CHlist", main.CHlist, listMargins, 32, -1, -1},
        Anchored{"upB", main.upB, upMargins, 120, 29, 41},
        Anchored{"downB", main.downB, downMargins, 168, 29, 41},
        Anchored{"AboutB", main.AboutB, aboutMargins, 272, 49, 49}}) {
    SCOPED_TRACE(anchored.name);
    const RECT bounds = winetest::BoundsInParent(anchored.control.Handle());
    const SIZE margins = FarMargins(anchored.control);
    EXPECT_NEAR(anchored.margins.cx * ratio, margins.cx, marginRounding) << "right margin";
    if (anchored.designTop >= 0) {
      EXPECT_NEAR(anchored.designTop * ratioTo96, bounds.top, 1.0) << "top";
    }
    // Only ExitB, anchored to the bottom, and the list, which stretches down to it, keep a scaled
    // bottom margin. The others hold their distance from the top, checked above.
    if (anchored.designTop < 0 || anchored.designHeight < 0) {
      EXPECT_NEAR(anchored.margins.cy * ratio, margins.cy, marginRounding) << "bottom margin";
    }
    // The list is left out here: it stretches with the window and has no fixed size to scale.
    if (anchored.designWidth >= 0) {
      ExpectScaledSize("size", {bounds.right - bounds.left, bounds.bottom - bounds.top},
                       anchored.designWidth, anchored.designHeight, other);
    }
  }
  for (const gui::Control* control : controls) {
    winetest::ExpectFont("control", control->Handle(), 11, other);
  }
  winetest::ExpectButtonTextFits(main.ReadB.Handle());
  winetest::ExpectLabelTextFits(main.label1.Handle());
  EXPECT_NEAR(70 * other / 96.0, main.CHlist.ColumnWidth(0), 1.0);
  // No case for the design's own drawings is needed, as the other DPI is either 144 or 192.
  EXPECT_EQ(IDB_UP_ARROW + (other == 192 ? 2000 : 1000), main.upB.Shown().DrawingId());
  EXPECT_EQ(IDB_MEDIA + (other == 192 ? 2000 : 1000), main.AboutB.Shown().DrawingId());
  winetest::ExpectNoOverlapInside(main.Handle());

  // Returns with the rectangle measured at the start, so the whole layout can be compared with the
  // saved one.
  AnnounceDpi(main, dpi, window);
  EXPECT_TRUE(SameRect(window, WindowBounds(main.Handle())));
  for (std::size_t i = 0; i < controls.size(); ++i) {
    SCOPED_TRACE(i);
    // Exact on purpose: a layout that scaled its present places again would gather rounding
    // errors. A height of 25 cut to 37 at 144 DPI would come back as 24.7.
    EXPECT_TRUE(SameRect(before[i], winetest::BoundsInParent(controls[i]->Handle())))
        << "back where it was";
    winetest::ExpectFont("control", controls[i]->Handle(), 11, dpi);
  }
  EXPECT_EQ(IDB_UP_ARROW + (dpi >= 192 ? 2000 : dpi >= 144 ? 1000 : 0),
            main.upB.Shown().DrawingId());
  EXPECT_NEAR(70 * dpi / 96.0, main.CHlist.ColumnWidth(0), 1.0);
}

// What the message box holds, read as it opens; it is then closed by its title bar.
struct SeenMessageBox {
  SIZE client = {0, 0};
  RECT icon = {0, 0, 0, 0};
  SIZE iconImage = {0, 0};
  RECT text = {0, 0, 0, 0};
  std::vector<RECT> buttons;
  // Counts the children whose font was checked, so the test can tell that none was missed and no
  // unexpected one was there.
  int fontsChecked = 0;
  // Set last by ReadBox, so it also says that the box has been read completely.
  bool overlapChecked = false;
};

// A hook procedure is given no pointer of its caller's, so the test leaves the place for the
// results here. It is null except while the message box test is showing its box.
SeenMessageBox* seenBox = nullptr;

SIZE IconImageSize(HICON icon) {
  ICONINFO info = {};
  // A missing or unreadable icon gives 0 by 0, which then fails the test's check of the image
  // size.
  if (icon == nullptr || !GetIconInfo(icon, &info)) {
    return {0, 0};
  }
  BITMAP bitmap = {};
  // A black and white icon has no colour bitmap, so the mask is measured in its place.
  GetObjectA(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
  // GetIconInfo hands out copies of the bitmaps, which the caller must delete. If there is no
  // colour bitmap, the call with null does nothing.
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return {bitmap.bmWidth, bitmap.bmHeight};
}

// Sorts the box's direct children into buttons, the icon and the text, and checks fonts and texts
// on the spot, because the windows are gone once the box has closed.
void ReadBox(HWND box) {
  SeenMessageBox& seen = *seenBox;
  seen.client = ClientSize(box);
  for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    char name[16] = {};
    GetClassNameA(child, name, sizeof name);
    const RECT bounds = winetest::BoundsInParent(child);
    // The class has to be asked before the style: the low style bits mean something else for a
    // button, where an automatic check box has the same value as SS_ICON.
    if (lstrcmpiA(name, "Button") == 0) {
      seen.buttons.push_back(bounds);
      winetest::ExpectFont("button", child, 11, ExpectedDpi());
      ++seen.fontsChecked;
      winetest::ExpectButtonTextFits(child);
    } else if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
      seen.icon = bounds;
      // The image is measured apart from its control, since a control of the right size could
      // still show an icon of the wrong one.
      seen.iconImage =
          IconImageSize(reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0)));
    } else {
      seen.text = bounds;
      winetest::ExpectFont("text", child, 11, ExpectedDpi());
      ++seen.fontsChecked;
      winetest::ExpectWrappedTextFits(child);
    }
  }
  winetest::ExpectNoOverlapInside(box);
  seen.overlapChecked = true;
}

LRESULT CALLBACK WatchForBox(int code, WPARAM wParam, LPARAM lParam) {
  // The hook is called as a window is about to become active, with its handle in wParam. Once the
  // box has been read, later activations pass by, so nothing is counted twice.
  if (code == HCBT_ACTIVATE && seenBox != nullptr && !seenBox->overlapChecked) {
    const auto box = reinterpret_cast<HWND>(wParam);
    ReadBox(box);
    // Posted rather than sent, so that the box finishes opening and closes from its own message
    // loop, not in the middle of its activation.
    PostMessageA(box, WM_CLOSE, 0, 0);
  }
  // The result must be passed on: a nonzero value from this kind of hook would stop the
  // activation.
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST(DpiMessageBoxTest, TheMessageBoxScalesItsMarginsIconAndButtons) {
  const UINT dpi = ExpectedDpi();
  SeenMessageBox seen;
  seenBox = &seen;
  // Watches this thread only, and is set after seenBox, so the hook finds its place for the
  // results from the first call.
  HHOOK hook = SetWindowsHookExA(WH_CBT, &WatchForBox, nullptr, GetCurrentThreadId());
  gui::ShowMessageDialog(nullptr, gui::MessageDialogKind::Confirmation,
                         "Save changes?\nThe list was changed since it was read.");
  // The dialog call returns once the box has closed. The hook goes first and the pointer after it,
  // both before the first ASSERT, which could otherwise leave the hook installed with a pointer to
  // a local variable.
  UnhookWindowsHookEx(hook);
  seenBox = nullptr;

  ASSERT_TRUE(seen.overlapChecked) << "no message box opened";
  ExpectScaledSize("icon", {seen.icon.right - seen.icon.left, seen.icon.bottom - seen.icon.top},
                   32, 32, dpi);
  ExpectScaledSize("icon image", seen.iconImage, 32, 32, dpi);
  // The margin of 12 becomes 18 at 144 DPI and 24 at 192.
  EXPECT_NEAR(12 * static_cast<double>(dpi) / 96.0, seen.icon.left, 1.0);
  EXPECT_NEAR(12 * static_cast<double>(dpi) / 96.0, seen.icon.top, 1.0);
  ASSERT_EQ(2u, seen.buttons.size());
  for (const RECT& button : seen.buttons) {
    ExpectScaledSize("button", {button.right - button.left, button.bottom - button.top}, 75, 25,
                     dpi);
    // A lower bound, where the margins are exact to a pixel: the buttons may sit further down than
    // the icon requires. At 120 DPI at least 14 pixels are asked, 15 less one for rounding.
    EXPECT_GE(button.top - seen.icon.bottom, 12 * static_cast<int>(dpi) / 96 - 1)
        << "room between the icon and the buttons";
    EXPECT_NEAR(12 * static_cast<double>(dpi) / 96.0, seen.client.cy - button.bottom, 1.0);
  }
  EXPECT_NEAR(12 * static_cast<double>(dpi) / 96.0, seen.text.left - seen.icon.right, 1.0);
  EXPECT_EQ(3, seen.fontsChecked) << "the text and two buttons";
}

// The question with three answers: its buttons as wide as the longest caption needs, each
// caption whole, nothing over anything else.
TEST(DpiMessageBoxTest, AQuestionOfThreeAnswersShowsEveryCaptionWhole) {
  const UINT dpi = ExpectedDpi();
  SeenMessageBox seen;
  seenBox = &seen;
  HHOOK hook = SetWindowsHookExA(WH_CBT, &WatchForBox, nullptr, GetCurrentThreadId());
  gui::AskMessageDialog(nullptr,
                        "The channel list in the registry has changed since it was read. Read "
                        "it again?",
                        {"&Yes", "Yes, in &my order", "&No"});
  UnhookWindowsHookEx(hook);
  seenBox = nullptr;

  ASSERT_TRUE(seen.overlapChecked) << "no message box opened";
  ASSERT_EQ(3u, seen.buttons.size());
  for (const RECT& button : seen.buttons) {
    EXPECT_EQ(seen.buttons[0].right - seen.buttons[0].left, button.right - button.left);
    EXPECT_GT(button.right - button.left, 75 * static_cast<int>(dpi) / 96)
        << "wider than a button of a short caption";
  }
  EXPECT_EQ(4, seen.fontsChecked) << "the text and three buttons";
}

// The DPI of the other monitor in the tests of a move to one.
UINT OtherDpi(UINT dpi) {
  return dpi == 144 ? 192 : 144;
}

// The window's outside rectangle moved by an offset and scaled by the ratio of two DPIs, as
// the system suggests it for the monitor the window moves to.
RECT SuggestedFor(HWND window, POINT offset, UINT from, UINT to) {
  // Only the size is scaled; the offset is in pixels as it stands. MulDiv rounds to the nearest,
  // so a height of 431 going from 96 to 144 DPI becomes 647.
  const RECT bounds = WindowBounds(window);
  const auto scaled = [from, to](LONG length) {
    return static_cast<LONG>(MulDiv(length, static_cast<int>(to), static_cast<int>(from)));
  };
  return {bounds.left + offset.x, bounds.top + offset.y,
          bounds.left + offset.x + scaled(bounds.right - bounds.left),
          bounds.top + offset.y + scaled(bounds.bottom - bounds.top)};
}

// Each window goes where the system suggests, and the controls with a font of their own keep
// it at its own height, scaled to the new DPI, and back.
TEST_F(DpiLayoutTest, AMoveToAMonitorOfAnotherDpiPutsEachWindowWhereSuggestedWithItsFonts) {
  Seed(2);
  Read();
  POINT row = RowCentre(1);
  ClientToScreen(main.CHlist.Handle(), &row);
  SetForegroundWindow(main.Handle());
  winetest::DoubleClickAt(row);
  ASSERT_TRUE(edit.IsVisible());
  const UINT other = OtherDpi(dpi);
  struct Case {
    const char* name;
    const gui::Window& window;
    std::vector<std::pair<const gui::Control*, int>> fonts;  // and their design heights
  };
  const Case cases[] = {
      {"main window", main, {{&main.ReadB, 11}, {&main.Reg, 11}}},
      {"properties", edit, {{&edit.posL, 13}, {&edit.NameE, 11}}},
      {"about", about, {{&about.Label1, 16}, {&about.okAB, 11}}},
      {"find", find, {{&find.promptL, 11}, {&find.LineE, 11}}},
      {"flags", flagsDialog, {{&flagsDialog.rangeL, 11}, {&flagsDialog.listCB, 11}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RECT before = WindowBounds(c.window.Handle());
    const RECT there = SuggestedFor(c.window.Handle(), {-37, 23}, dpi, other);
    AnnounceDpi(c.window, other, there);
    EXPECT_TRUE(SameRect(there, WindowBounds(c.window.Handle()))) << "where the system suggests";
    for (const auto& [control, height] : c.fonts) {
      winetest::ExpectFont("moved there", control->Handle(), height, other);
    }
    AnnounceDpi(c.window, dpi, before);
    EXPECT_TRUE(SameRect(before, WindowBounds(c.window.Handle()))) << "back where it was";
    for (const auto& [control, height] : c.fonts) {
      winetest::ExpectFont("moved back", control->Handle(), height, dpi);
    }
  }
  winetest::Click(edit.cancelEB.Handle());
  PumpMessages();
}

// Made as small as it can be, the main window keeps its path box whole and Exit clear below
// the About button, by the margin of the design scaled to its DPI; so again after a move to
// a monitor of another DPI.
TEST_F(DpiLayoutTest, AtItsSmallestTheMainWindowStillHoldsItsControlsAtItsDpi) {
  const auto expectSmallest = [this](UINT at) {
    SCOPED_TRACE(std::to_string(at) + " DPI");
    // The system keeps a size request to the smallest the window allows, as it keeps the
    // user's drag of its border.
    SetWindowPos(main.Handle(), nullptr, 0, 0, 50, 50, SWP_NOMOVE | SWP_NOZORDER);
    PumpMessages();
    RECT client;
    GetClientRect(main.Handle(), &client);
    const RECT path = winetest::BoundsInParent(main.Reg.Handle());
    const RECT exit = winetest::BoundsInParent(main.ExitB.Handle());
    const RECT aboutButton = winetest::BoundsInParent(main.AboutB.Handle());
    // The design's gap of 8 is 12 pixels at 144 DPI and 16 at 192.
    const double gap = 8 * static_cast<double>(at) / 96.0;
    // Two pixels are allowed because a gap lies between two edges, each rounded by itself.
    EXPECT_NEAR(gap, client.right - path.right, 2.0) << "room right of the path box";
    EXPECT_NEAR(gap, exit.top - aboutButton.bottom, 2.0) << "room between About and Exit";
    winetest::ExpectNoOverlapInside(main.Handle());
  };
  expectSmallest(dpi);
  const UINT other = OtherDpi(dpi);
  // The window goes over at its smallest size and is then asked to shrink again. If it still used
  // the limit of the old DPI, it would come out too small or too large, and the gaps would not fit
  // the new DPI.
  AnnounceDpi(main, other, SuggestedFor(main.Handle(), {0, 0}, dpi, other));
  expectSmallest(other);
}

}  // namespace
