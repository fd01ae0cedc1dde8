#include "gui/Application.h"

#include <gtest/gtest.h>

#include <windows.h>

// The windows under test need the application, as in the program.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  gui::Application application(GetModuleHandleA(nullptr), "Corvane v2.0");
  return RUN_ALL_TESTS();
}
