#pragma once

#include <windows.h>

#include <vector>

namespace gui {

// A table of keys that run commands of a window, destroyed with this object.
class Accelerators {
 public:
  explicit Accelerators(std::vector<ACCEL> keys);
  ~Accelerators();
  Accelerators(const Accelerators&) = delete;
  Accelerators& operator=(const Accelerators&) = delete;

  // Sends the window WM_COMMAND with the command of a key in the table; whether it was one.
  bool Translate(HWND window, MSG& message) const;

 private:
  HACCEL table_;
};

}  // namespace gui
