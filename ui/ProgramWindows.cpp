/*
 * Makes the main window and then its dialogs, sets the process-wide pointers once all of them
 * exist, and clears these again on destruction.
 */
#include "ui/ProgramWindows.h"

ProgramWindows::ProgramWindows(channels::ChannelTable& table, channels::RegistryRoot registry,
                               channels::KeyWatch& watch)
    : main(table, registry, watch),
      mainShown_(main),
      edit(main.Handle()),
      about(main.Handle()),
      moveTo(main.Handle()),
      find(main.Handle()),
      flags(main.Handle()) {
  Main = &main;
  EditF = &edit;
  aboutF = &about;
  MoveToF = &moveTo;
  FindF = &find;
  FlagsF = &flags;
  gui::Application::Current().WaitAlsoFor(&main);
}

ProgramWindows::~ProgramWindows() {
  // This body runs before the members are destroyed, so the main window still exists here.
  gui::Application::Current().WaitAlsoFor(nullptr);
  Main = nullptr;
  EditF = nullptr;
  aboutF = nullptr;
  MoveToF = nullptr;
  FindF = nullptr;
  FlagsF = nullptr;
}
