#pragma once

#include "channels/ChannelTable.h"
#include "channels/KeyWatch.h"
#include "channels/TunerStore.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"

// The program's windows: the main window, shown, and its dialogs, hidden. While this object
// lives each is the one process-wide instance that its unit names (Main, EditF, aboutF,
// MoveToF, FindF, FlagsF), for the program, its tests and its benchmarks alike.
class ProgramWindows {
 public:
  ProgramWindows(channels::ChannelTable& table, channels::RegistryRoot registry,
                 channels::KeyWatch& watch);
  ~ProgramWindows();
  ProgramWindows(const ProgramWindows&) = delete;
  ProgramWindows& operator=(const ProgramWindows&) = delete;

  TMain main;

 private:
  // Shows the main window as soon as it is made.
  struct Shown {
    explicit Shown(TMain& window) { window.Show(); }
  };
  // The dialogs are made once the main window shows, so that the user does not wait for
  // their controls, and before the message loop takes its first event, so that they exist
  // before any event can open them.
  Shown mainShown_;

 public:
  TEditF edit;
  TaboutF about;
  TMoveToF moveTo;
  TFindF find;
  TFlagsF flags;
};
