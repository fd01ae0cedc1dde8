#pragma once

#include <windows.h>

#include <functional>

namespace gui {

class Window;

// A timer with an interval and an enabled state, ticking as messages of its window.
// Changing the interval of a running timer starts its count again.
class Timer {
 public:
  explicit Timer(Window& owner);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  UINT Interval() const { return interval_; }
  void SetInterval(UINT milliseconds);
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  std::function<void()> onTimer;

 private:
  friend class Window;

  UINT_PTR Id() const { return id_; }
  void Tick();
  void Restart();

  Window& owner_;
  UINT_PTR id_;
  UINT interval_ = 1000;
  bool enabled_ = false;
};

}  // namespace gui
