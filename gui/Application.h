#pragma once

#include <windows.h>

#include <exception>
#include <string>

namespace gui {

// The text the failure report shows: a full stop is added when the last character comes after
// "." in unsigned character order, so "... for 'X'" stays as it is and "Range check error"
// gets one.
std::string FailureReportText(const std::string& text);

// The application: its title, its message loop and the report of failures that end a command.
class Application {
 public:
  Application(HINSTANCE instance, std::string title);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The one application of the process; window procedures reach the failure report through it.
  static Application& Current();

  HINSTANCE Instance() const { return instance_; }
  const std::string& Title() const { return title_; }

  // Runs the loop until the main window has closed.
  int Run();

  // Translates and dispatches one message, with dialog keys (Tab, mnemonics, Enter, Escape)
  // going to the window they belong to.
  static void Dispatch(MSG& message);

  // Shows the failure in a stop box captioned with the title, over the active window, or with
  // none, over the program's window that takes input.
  void ReportFailure(const std::string& text) const;

  // Reports the exception that is being handled; call only from a catch block.
  void ReportCurrentException() const;

 private:
  HINSTANCE instance_;
  std::string title_;
  mutable bool reporting_ = false;
};

}  // namespace gui
