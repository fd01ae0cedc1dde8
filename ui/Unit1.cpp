#include "ui/Unit1.h"

#include "gui/Clipboard.h"
#include "gui/Failure.h"
#include "gui/LocaleCase.h"
#include "gui/MessageDialog.h"
#include "gui/PopupMenu.h"
#include "ui/MainCommands.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"
#include "ui/res/resource.h"

#include <vector>

TMain* Main = nullptr;

namespace {

const char* const DefaultTunerPath = "SOFTWARE\\ATI Technologies\\Multimedia\\Features\\TV\\Tuner";

gui::WindowArgs MainWindowArgs() {
  gui::WindowArgs args;
  args.caption = "Corvane v2.0";
  args.frame = gui::WindowArgs::Frame::Sizeable;
  args.width = 688;
  args.height = 431;
  args.isMain = true;
  return args;
}

// Places of the layout that its smallest size depends on.
const int RegLeft = 144;
const int RegWidth = 433;
const int AboutLeft = 605;
const int AboutTop = 272;
const int AboutHeight = 49;
const int ExitTop = 368;
const int SmallestGap = 8;

const unsigned TopRight = gui::AnchorTop | gui::AnchorRight;
const unsigned BottomRight = gui::AnchorRight | gui::AnchorBottom;
const unsigned AllSides = gui::AnchorLeft | gui::AnchorTop | gui::AnchorRight | gui::AnchorBottom;

const channels::Locale UsersLocale = {&gui::SortKeyInLocale, &gui::LowerCaseInLocale,
                                      &gui::StartsWithInLocale};

}  // namespace

TMain::TMain(channels::ChannelTable& table, channels::RegistryRoot registry,
             channels::KeyWatch& watch)
    : gui::Window(MainWindowArgs()),
      label1(*this, gui::Place(10, 8, 129, 13, "HKEY_LOCAL_MACHINE\\")),
      Reg(*this, gui::Place(RegLeft, 4, RegWidth, 21, DefaultTunerPath, true)),
      ReadB(*this, gui::Place(592, 32, 75, 25, "&Read", true, TopRight)),
      CHlist(*this, gui::Place(8, 32, 570, 361, "", true, AllSides)),
      ExitB(*this, gui::Place(592, ExitTop, 75, 25, "E&xit", true, BottomRight)),
      SaveB(*this, gui::Place(592, 72, 75, 25, "&Save", true, TopRight)),
      // The picture buttons follow the right edge with Read and Save, so that a wider list
      // never covers them.
      upB(*this, gui::Place(615, 120, 29, 41, "", true, TopRight), IDB_UP_ARROW),
      downB(*this, gui::Place(615, 168, 29, 41, "", true, TopRight), IDB_DOWN_ARROW),
      AboutB(*this, gui::Place(AboutLeft, AboutTop, 49, AboutHeight, "", true, TopRight),
             IDB_MEDIA),
      upt(*this),
      downt(*this),
      changedt(*this),
      keyWatch_(watch),
      listKeys_(CommandKeysIn(channels::InList)),
      pathBoxKeys_(CommandKeysIn(channels::InPathBox)),
      otherKeys_(CommandKeysIn(channels::OnOtherControls)),
      session_(table, registry, watch, UsersLocale, *this) {
  CHlist.cellText = [this](int row, int column) { return session_.CellText(row, column); };
  // Bold, so that what a Save would write shows at a glance without changing what the rows
  // say; the rows' texts stay the channels' numbers and names.
  CHlist.rowMarked = [this](int row) { return Editor().IsRowChanged(row); };
  CHlist.markDescription = "Changed, not saved";
  // Grey, as folder windows show hidden files: which channels the tuner leaves out of its
  // list shows at a glance.
  CHlist.rowDimmed = [this](int row) { return Editor().IsRowUnlisted(row); };
  CHlist.dimDescription = "Not listed";
  CHlist.findRow = [this](int start, const std::string& typed) {
    return session_.RowStartingWith(start, typed);
  };
  // Smaller, the path box would be cut off, or Exit would slide over the About button.
  SetMinimumClientSize({RegLeft + RegWidth + SmallestGap,
                        DesignClientSize().cy - (ExitTop - (AboutTop + AboutHeight + SmallestGap))});
  CHlist.AddColumn("Channel#", 70);
  CHlist.AddColumn("Channel Name", 0);
  ShowCommandStates();
  upB.SetAccessibleName("Move up");
  downB.SetAccessibleName("Move down");
  AboutB.SetAccessibleName("About");

  CHlist.onSelectItem = [this](int row, bool selected) { CHlistSelectItem(row, selected); };
  CHlist.onDoubleClick = [this] { CHlistDblClick(); };
  CHlist.onContextMenu = [this](int row, POINT screen) { CHlistContextMenu(row, screen); };
  CHlist.onDrop = [this](int fromRow, int toRow) { session_.RowDropped(fromRow, toRow); };
  upB.onMouseDown = [this] { upBMouseDown(); };
  upB.onMouseUp = [this] { upBMouseUp(); };
  upB.onMouseLost = [this] { session_.ArrowLost(-1); };
  downB.onMouseDown = [this] { downBMouseDown(); };
  downB.onMouseUp = [this] { downBMouseUp(); };
  downB.onMouseLost = [this] { session_.ArrowLost(+1); };
  upt.onTimer = [this] { uptTimer(); };
  downt.onTimer = [this] { downtTimer(); };
  changedt.onTimer = [this] { changedtTimer(); };
}

// Out of line, so that the callers share one copy of what destroys the many controls.
TMain::~TMain() = default;

void TMain::RunCommand(channels::CommandId id) {
  session_.Run(id);
}

void TMain::ReadBClick() {
  RunCommand(channels::ReadCommand);
}

void TMain::SaveBClick() {
  RunCommand(channels::SaveCommand);
}

void TMain::ExitBClick() {
  RunCommand(channels::ExitCommand);
}

void TMain::AboutBClick() {
  RunCommand(channels::AboutCommand);
}

void TMain::CHlistSelectItem(int row, bool selected) {
  selected ? session_.RowSelected(row) : session_.RowUnselected(row);
}

void TMain::CHlistDblClick() {
  RunCommand(channels::PropertiesCommand);
}

void TMain::upBMouseDown() {
  session_.ArrowDown(-1);
}

void TMain::upBMouseUp() {
  session_.ArrowUp(-1);
}

void TMain::uptTimer() {
  session_.Tick(channels::SessionTimer::Up);
}

void TMain::downBMouseDown() {
  session_.ArrowDown(+1);
}

void TMain::downBMouseUp() {
  session_.ArrowUp(+1);
}

void TMain::downtTimer() {
  session_.Tick(channels::SessionTimer::Down);
}

void TMain::changedtTimer() {
  session_.Tick(channels::SessionTimer::ReadAgain);
}

void TMain::MoveChannelUp() {
  session_.MoveChannelUp();
}

void TMain::MoveChannelDown() {
  session_.MoveChannelDown();
}

// A button of a command runs it as its menu item or key would.
void TMain::OnCommand(WORD id) {
  for (const channels::Command& command : channels::Commands()) {
    if (command.id == id ||
        (command.button != channels::CommandButton::None && ButtonOf(command.button).Id() == id)) {
      RunCommand(command.id);
      return;
    }
  }
}

// A right click selects the row under it, as a left click would, before its menu opens.
void TMain::CHlistContextMenu(int row, POINT screen) {
  session_.MenuOpens();
  if (row >= 0) {
    CHlist.SelectRow(row);
  }
  std::vector<gui::MenuItem> items;
  for (const channels::Command& command : channels::Commands()) {
    if (command.menuText == nullptr) {
      continue;
    }
    if (command.separatorBefore) {
      items.push_back({});
    }
    items.push_back({command.id, channels::MenuItemText(command), session_.IsEnabled(command.id),
                     session_.IsChecked(command.id)});
  }
  const int chosen = gui::ShowPopupMenu(Handle(), screen, items);
  if (chosen != 0) {
    RunCommand(static_cast<channels::CommandId>(chosen));
  }
}

bool TMain::PreTranslateMessage(MSG& message) {
  return TakeHoldKey(message) || TakeCommandKey(message);
}

// Alt with Up or Down is a hold, wherever the focus is in the window; its keys going up end it.
bool TMain::TakeHoldKey(const MSG& message) {
  const WPARAM key = message.wParam;
  const bool arrowKey = key == VK_UP || key == VK_DOWN;
  if (message.message == WM_SYSKEYDOWN && arrowKey) {
    session_.AltArrowDown(key == VK_UP ? -1 : +1, (message.lParam & (1 << 30)) != 0);
    return true;
  }
  const bool released = message.message == WM_KEYUP || message.message == WM_SYSKEYUP;
  if (released && (arrowKey || key == VK_MENU)) {
    session_.AltArrowUp();
  }
  return false;
}

// The path box keeps the keys it edits with (Ctrl+Z, Ctrl+C), and Enter there reads; Enter on
// a button presses it. A space typed into a name that the list is finding is part of it.
bool TMain::TakeCommandKey(MSG& message) {
  if (CHlist.TakesAsText(message)) {
    return false;
  }
  if (IsHeldCheckItemKey(message)) {
    return true;
  }
  const channels::KeyPlace place = PlaceOf(message.hwnd);
  const gui::Accelerators& keys = place == channels::InList      ? listKeys_
                                  : place == channels::InPathBox ? pathBoxKeys_
                                                                 : otherKeys_;
  return keys.Translate(Handle(), message);
}

// Held down, the key of a check item turns it over once, as a held Space checks a box once:
// the keyboard's repeats of it run nothing.
bool TMain::IsHeldCheckItemKey(const MSG& message) const {
  constexpr LPARAM WasDown = 1 << 30;
  return message.message == WM_KEYDOWN && (message.lParam & WasDown) != 0 &&
         channels::TurnsACheckItemOver(PlaceOf(message.hwnd), ModifiersHeld(),
                                       static_cast<std::uint16_t>(message.wParam));
}

channels::KeyPlace TMain::PlaceOf(HWND focus) const {
  return focus == CHlist.Handle() ? channels::InList
         : focus == Reg.Handle()  ? channels::InPathBox
                                  : channels::OnOtherControls;
}

gui::Control& TMain::ButtonOf(channels::CommandButton button) {
  switch (button) {
    case channels::CommandButton::Read:
      return ReadB;
    case channels::CommandButton::Save:
      return SaveB;
    case channels::CommandButton::Exit:
      return ExitB;
    case channels::CommandButton::About:
      return AboutB;
    case channels::CommandButton::None:
      break;
  }
  throw gui::Failure("A command without a button");
}

gui::Timer& TMain::TimerOf(channels::SessionTimer timer) {
  switch (timer) {
    case channels::SessionTimer::Up:
      return upt;
    case channels::SessionTimer::Down:
      return downt;
    case channels::SessionTimer::ReadAgain:
      break;
  }
  return changedt;
}

// A HANDLE is the watch's void*.
std::vector<HANDLE> TMain::Events() const {
  return keyWatch_.Events();
}

void TMain::OnEventSet() {
  session_.RegistryNotice();
}

// The list takes over from a button that was disabled while it had the focus, so that the
// arrow keys, Alt+Up and Alt+Down and the shortcuts go on working.
HWND TMain::NextFocusAfter(const gui::Control& disabled) {
  if (&disabled != &CHlist && CHlist.RowCount() > 0 && CHlist.IsEnabled()) {
    return CHlist.Handle();
  }
  return gui::Window::NextFocusAfter(disabled);
}

void TMain::OnFailure() {
  session_.Failed();
}

void TMain::OnDeactivate() {
  session_.Deactivated();
}

std::string TMain::Path() const {
  return Reg.Text();
}

void TMain::PausePainting(bool paused) {
  if (paused) {
    paintingPaused_.emplace(CHlist);
  } else {
    paintingPaused_.reset();
  }
}

void TMain::ShowRows(int rowCount) {
  CHlist.SetRowCount(0);
  CHlist.SetRowCount(rowCount);
}

void TMain::PaintRows(channels::RowSpan rows) {
  if (!rows.IsEmpty()) {
    CHlist.RedrawRows(rows.first, rows.last);
  }
}

void TMain::ShowSelection(int row, bool withFocusMark) {
  withFocusMark ? CHlist.SelectAndFocus(row) : CHlist.SelectRow(row);
  CHlist.ScrollIntoView(row);
}

// The buttons of commands that are not always enabled, and the arrow buttons.
void TMain::ShowCommandStates() {
  for (const channels::Command& command : channels::Commands()) {
    if (command.button != channels::CommandButton::None &&
        command.enabled != channels::EnabledWhen::Always) {
      ButtonOf(command.button).SetEnabled(session_.IsEnabled(command.id));
    }
  }
  upB.SetEnabled(session_.CanMove(-1));
  downB.SetEnabled(session_.CanMove(+1));
}

void TMain::RunTimer(channels::SessionTimer timer, unsigned milliseconds) {
  gui::Timer& running = TimerOf(timer);
  running.SetInterval(milliseconds);
  running.SetEnabled(true);
}

void TMain::StopTimer(channels::SessionTimer timer) {
  TimerOf(timer).SetEnabled(false);
}

// Not while a dialog, a box, the list's menu or a drag is under way, nor while the user works
// in another program.
bool TMain::IsUserFree() const {
  return TakesCommands() && GetForegroundWindow() == Handle() && !CHlist.IsDragging() &&
         GetCapture() == nullptr;
}

// The buttons of the answers the question offers, in their order.
channels::Answer TMain::Ask(const channels::Question& question) {
  struct Button {
    channels::Answer answer;
    const char* caption;
  };
  const Button all[] = {{channels::Answer::Yes, "&Yes"},
                        {channels::Answer::YesInMyOrder, "Yes, in &my order"},
                        {channels::Answer::No, "&No"}};
  std::vector<const char*> captions;
  std::vector<channels::Answer> answers;
  for (const Button& button : all) {
    if ((question.offers & channels::OfferOf(button.answer)) != 0) {
      captions.push_back(button.caption);
      answers.push_back(button.answer);
    }
  }
  const int pressed = gui::AskMessageDialog(Handle(), question.text, captions);
  return pressed >= 0 ? answers[static_cast<std::size_t>(pressed)] : channels::Answer::None;
}

std::optional<std::string> TMain::ClipboardText() {
  return gui::TextOnClipboard(Handle());
}

void TMain::PutOnClipboard(const std::string& text) {
  gui::PutOnClipboard(Handle(), text);
}

void TMain::OpenProperties(std::int32_t channel, const channels::TChannelEntry& entry) {
  EditF->Open(*this, channel, entry, [this](const std::string& name, channels::ChannelFlags flags) {
    session_.PropertiesConfirmed(name, flags);
  });
}

void TMain::OpenMoveTo(std::int32_t channel, std::int32_t lastChannel) {
  MoveToF->Open(
      *this, channel, lastChannel,
      [this](std::int32_t number) { return Editor().RowOfChannel(number) >= 0; },
      [this](std::int32_t number) { session_.MoveToChosen(number); });
}

void TMain::OpenFind(const std::string& lastText) {
  FindF->Open(
      *this, lastText, [this](const std::string& text) { return session_.FindTried(text); },
      [this](const std::string& text) { session_.FindChosen(text); });
}

void TMain::OpenFlags(std::int32_t firstChannel, std::int32_t lastChannel,
                      std::optional<channels::FlagsChoice> flags) {
  FlagsF->Open(*this, firstChannel, lastChannel, flags,
               [this](channels::FlagsChoice choice) { session_.FlagsChosen(choice); });
}

void TMain::OpenAbout() {
  aboutF->Open(*this);
}

void TMain::Quit() {
  Close();
}

void TMain::ShowMessage(channels::MessageKind kind, const std::string& text) {
  const auto dialogKind = kind == channels::MessageKind::Warning ? gui::MessageDialogKind::Warning
                                                                 : gui::MessageDialogKind::Error;
  gui::ShowMessageDialog(Handle(), dialogKind, text);
}

void TMain::DisableSave() {
  SaveB.SetEnabled(false);
}
