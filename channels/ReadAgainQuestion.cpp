#include "channels/ReadAgainQuestion.h"

namespace channels {

ReadAgainQuestion::ReadAgainQuestion(ListWatch& watch) : watch_(watch) {}

bool ReadAgainQuestion::NewsCame() {
  const bool came = watch_.CollectNews();
  settling_ = came || settling_;
  return came;
}

bool ReadAgainQuestion::AsksAbout(const std::string& boxPath, bool unsaved) const {
  return !settling_ && !unsaved && watch_.HasNewsAt(boxPath);
}

// While the question was up the program's loop did not run: what came meanwhile is collected
// now, and told with the rest.
void ReadAgainQuestion::Answered(const std::string& path) {
  watch_.CollectNews();
  watch_.ClearNewsAt(path);
}

}  // namespace channels
