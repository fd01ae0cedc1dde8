#include "channels/ReadAgainQuestion.h"

namespace channels {

ReadAgainQuestion::ReadAgainQuestion(ListWatch& watch) : watch_(watch) {}

void ReadAgainQuestion::NewsCame() {
  watch_.CollectNews();
}

std::optional<std::string> ReadAgainQuestion::PathToAsk(bool unsaved,
                                                        const std::string& boxPath) const {
  if (unsaved || !watch_.HasNewsAt(boxPath)) {
    return std::nullopt;
  }
  return boxPath;
}

// While the question was up the program's loop did not run: what came meanwhile is collected
// now, and told with the rest.
void ReadAgainQuestion::Answered(const std::string& path) {
  watch_.CollectNews();
  watch_.ClearNewsAt(path);
}

}  // namespace channels
