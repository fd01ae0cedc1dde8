/*
 * Builds the program's objects, hands the table, registry and watch to the windows, and returns
 * what application.Run gives as the exit code.
 */
#include "channels/ChannelTable.h"
#include "gui/Application.h"
#include "registry/Win32KeyWatch.h"
#include "registry/Win32Registry.h"
#include "ui/ProgramWindows.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  try {
    gui::Application application(instance, "Corvane v2.0");
    channels::ChannelTable table;
    registry::Win32Registry registry;
    registry::Win32KeyWatch watch;
    // Declared last, so it is destroyed before the table, registry and watch it was given.
    const ProgramWindows windows(table, {registry, registry::LocalMachine()}, watch);
    return application.Run();
  } catch (const std::exception& failure) {
    MessageBoxA(nullptr, failure.what(), "Corvane v2.0", MB_OK | MB_ICONSTOP);
    return 1;
  }
}
