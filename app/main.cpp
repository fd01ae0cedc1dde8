#include "channels/ChannelTable.h"
#include "gui/Application.h"
#include "registry/Win32KeyWatch.h"
#include "registry/Win32Registry.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  try {
    gui::Application application(instance, "Corvane v2.0");
    channels::ChannelTable table;
    registry::Win32Registry registry;
    registry::Win32KeyWatch watch;
    TMain main(table, {registry, registry::LocalMachine()}, watch);
    Main = &main;
    main.Show();
    // The dialogs are created once the main window shows, so the user does not wait for
    // their controls, and before the loop takes its first event, so both exist before any
    // event can open them.
    TEditF edit(main.Handle());
    EditF = &edit;
    TaboutF about(main.Handle());
    aboutF = &about;
    TMoveToF moveTo(main.Handle());
    MoveToF = &moveTo;
    return application.Run();
  } catch (const std::exception& failure) {
    MessageBoxA(nullptr, failure.what(), "Corvane v2.0", MB_OK | MB_ICONSTOP);
    return 1;
  }
}
