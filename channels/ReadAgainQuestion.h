#pragma once

#include "channels/ListWatch.h"

#include <string>

namespace channels {

// When to ask the user whether to read again a list that another program changed, and about
// which list: the one at the path the box shows, as soon as news came of a change there that
// the user was not told of yet and nothing is unsaved. Read would discard unsaved edits: over
// them Save's own question tells of the change, and this one waits until they are gone, by a
// Save elsewhere or by undoing them, and is asked then. A Read forgets the news of every path
// it stops watching, a Save the news of the path it wrote.
//
// The answer tells of every change known when it is given, those that came while the question
// was up included: one burst of changes is one question, and only a later change asks again.
// Yes reads the path the box shows, as the user typed it; no answer puts another there.
class ReadAgainQuestion {
 public:
  explicit ReadAgainQuestion(ListWatch& watch);

  // The registry's notice came: its news of every watched path is kept until told.
  void NewsCame();
  // Whether to ask now about the list at the path the box shows, given whether the list shown
  // has unsaved changes.
  bool AsksAbout(const std::string& boxPath, bool unsaved) const;
  // The question about the path was answered, whatever the answer.
  void Answered(const std::string& path);

 private:
  ListWatch& watch_;
};

}  // namespace channels
