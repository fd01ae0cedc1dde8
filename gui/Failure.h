#pragma once

#include <exception>
#include <string>
#include <utility>

namespace gui {

// The system refused what a window needs (a window, a font, the clipboard): the command it
// happens in ends, and the text is shown to the user in the failure report.
class Failure : public std::exception {
 public:
  explicit Failure(std::string text) : text_(std::move(text)) {}

  const char* what() const noexcept override { return text_.c_str(); }

 private:
  std::string text_;
};

}  // namespace gui
