#pragma once

#include <windows.h>

#include <exception>
#include <string>
#include <vector>

namespace gui {

// The text the failure report shows: a full stop is added when the last character comes after
// "." in unsigned character order, so "... for 'X'" stays as it is and "Range check error"
// gets one.
std::string FailureReportText(const std::string& text);

// Events the message loop waits on beside the window messages, such as the registry's notice
// of a change, and what is done once one of them is set. The one set must be reset, or
// replaced by another, by what is done: the loop would find it set again at once.
class EventSource {
 public:
  // Asked before every wait, since they may have changed since the last.
  virtual std::vector<HANDLE> Events() const = 0;
  virtual void OnEventSet() = 0;

 protected:
  ~EventSource() = default;
};

// The application: its title, its message loop and the report of failures that end a command.
class Application {
 public:
  Application(HINSTANCE instance, std::string title);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The one application of the process; window procedures reach the failure report through it.
  static Application& Current();
  static bool Exists();

  HINSTANCE Instance() const { return instance_; }
  const std::string& Title() const { return title_; }

  // Runs the loop until the main window has closed.
  int Run();

  // The loop waits on the source's events from now on, until it is given another or none.
  void WaitAlsoFor(EventSource* source) { events_ = source; }
  // Hands an event that is set to its source, without waiting; whether one was. The loop does
  // it before it waits, and so may any other loop that pumps the messages.
  bool TakeSetEvent();

  // Translates and dispatches one message, with dialog keys (Tab, mnemonics, Enter, Escape)
  // going to the window they belong to.
  static void Dispatch(MSG& message);

  // Shows the failure in a stop box captioned with the title, over the active window, or with
  // none, over the program's window that takes input.
  void ReportFailure(const std::string& text) const;

  // Reports the exception that is being handled; call only from a catch block.
  void ReportCurrentException() const;

 private:
  std::vector<HANDLE> EventsToWaitOn() const;
  bool TakeSetEventOf(const std::vector<HANDLE>& events);

  HINSTANCE instance_;
  std::string title_;
  EventSource* events_ = nullptr;
  mutable bool reporting_ = false;
};

}  // namespace gui
