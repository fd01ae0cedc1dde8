#pragma once

#include "channels/ChannelTable.h"
#include "channels/KeyWatch.h"
#include "channels/Session.h"
#include "channels/SessionView.h"
#include "channels/TunerStore.h"
#include "gui/Accelerators.h"
#include "gui/Application.h"
#include "gui/Controls.h"
#include "gui/ListView.h"
#include "gui/Picture.h"
#include "gui/Timer.h"
#include "gui/Window.h"

#include <optional>
#include <string>
#include <vector>

// The main window: the registry path, the channel list and the commands on it.
//
// The window shows a working session (channels/Session.h), which holds every rule of it: the
// window makes the controls, tells the session what the user did and what the system did to
// the window, and shows what the session says. Its handlers are named as the layout names
// them; each hands its event on.
class TMain final : public gui::Window,
                    public gui::EventSource,
                    private channels::SessionView {
 public:
  // Reads and saves go to the registry under the given root (HKEY_LOCAL_MACHINE), which the
  // watch tells of changes by other programs.
  TMain(channels::ChannelTable& table, channels::RegistryRoot registry, channels::KeyWatch& watch);
  ~TMain() override;

  channels::Session& Session() { return session_; }
  const channels::Session& Session() const { return session_; }
  const channels::ChannelEditor& Editor() const { return session_.Editor(); }

  void ReadBClick();
  void SaveBClick();
  void ExitBClick();
  void AboutBClick();
  void CHlistSelectItem(int row, bool selected);
  void CHlistDblClick();
  void CHlistContextMenu(int row, POINT screen);
  void upBMouseDown();
  void upBMouseUp();
  void uptTimer();
  void downBMouseDown();
  void downBMouseUp();
  void downtTimer();
  void changedtTimer();
  // Move the selected channel one place, with its name and data string.
  void MoveChannelUp();
  void MoveChannelDown();

  // A command chosen by its menu item, key or button.
  void RunCommand(channels::CommandId id);

  // The keys of the main window, wherever the focus is in it.
  bool PreTranslateMessage(MSG& message) override;

  // The registry's notice of changes to the lists read or saved.
  std::vector<HANDLE> Events() const override;
  void OnEventSet() override;

  // Controls, in tab order.
  gui::Label label1;
  gui::Edit Reg;
  gui::Button ReadB;
  gui::ListView CHlist;
  gui::Button ExitB;
  gui::Button SaveB;
  gui::PictureButton upB;
  gui::PictureButton downB;
  gui::PictureButton AboutB;
  // The repeats of the arrow buttons, and the timer that asks again whether to read a list
  // another program changed.
  gui::Timer upt;
  gui::Timer downt;
  gui::Timer changedt;

 private:
  HWND NextFocusAfter(const gui::Control& disabled) override;
  void OnFailure() override;
  void OnCommand(WORD id) override;
  void OnDeactivate() override;
  bool TakeHoldKey(const MSG& message);
  bool TakeCommandKey(MSG& message);
  bool IsHeldCheckItemKey(const MSG& message) const;
  channels::KeyPlace PlaceOf(HWND focus) const;
  gui::Control& ButtonOf(channels::CommandButton button);
  gui::Timer& TimerOf(channels::SessionTimer timer);

  // What the session asks of the window.
  std::string Path() const override;
  void PausePainting(bool paused) override;
  void ShowRows(int rowCount) override;
  void PaintRows(channels::RowSpan rows) override;
  void ShowSelection(int row, bool withFocusMark) override;
  void ShowCommandStates() override;
  void RunTimer(channels::SessionTimer timer, unsigned milliseconds) override;
  void StopTimer(channels::SessionTimer timer) override;
  bool IsUserFree() const override;
  channels::Answer Ask(const channels::Question& question) override;
  std::optional<std::string> ClipboardText() override;
  void PutOnClipboard(const std::string& text) override;
  void OpenProperties(std::int32_t channel, const channels::TChannelEntry& entry) override;
  void OpenMoveTo(std::int32_t channel, std::int32_t lastChannel) override;
  void OpenFind(const std::string& lastText) override;
  void OpenFlags(std::int32_t firstChannel, std::int32_t lastChannel,
                 std::optional<channels::FlagsChoice> flags) override;
  void OpenAbout() override;
  void Quit() override;
  void ShowMessage(channels::MessageKind kind, const std::string& text) override;
  void DisableSave() override;

  channels::KeyWatch& keyWatch_;
  // The keys of the commands, by where the focus is.
  gui::Accelerators listKeys_;
  gui::Accelerators pathBoxKeys_;
  gui::Accelerators otherKeys_;
  std::optional<gui::ListView::RedrawPause> paintingPaused_;
  // Last, so that it goes first, while everything it shows is still there.
  channels::Session session_;
};

// The program's one main window.
extern TMain* Main;
