#pragma once

#include <stdexcept>
#include <string>

namespace channels {

// A failure that ends the command it happens in; its text is shown to the user as it stands.
class Failure : public std::runtime_error {
 public:
  explicit Failure(const std::string& text) : std::runtime_error(text) {}
};

}  // namespace channels
