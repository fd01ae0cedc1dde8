#pragma once

#include <exception>
#include <string>
#include <utility>

namespace channels {

// A failure that ends the command it happens in; its text is shown to the user as it stands.
class Failure : public std::exception {
 public:
  explicit Failure(std::string text) : text_(std::move(text)) {}

  const char* what() const noexcept override { return text_.c_str(); }

 private:
  std::string text_;
};

}  // namespace channels
