#pragma once

#include <cstddef>
#include <string>

namespace channels {

// "1,997": a count as the user reads it in a sentence.
std::string CountText(std::size_t count);

}  // namespace channels
