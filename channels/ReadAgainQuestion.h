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
//
// Another program rewriting its list writes for seconds: the question waits until the lists
// have been still for a while, so that it is asked once, about the list the other program
// leaves.
class ReadAgainQuestion {
 public:
  // How long the lists are to be still before the question comes, in milliseconds.
  static constexpr unsigned StillTime = 1000;

  explicit ReadAgainQuestion(ListWatch& watch);

  // The registry's notice came: its news of every watched path is kept until told. Whether
  // news came, after which nothing is asked until the lists have been still.
  bool NewsCame();
  // No news came for the still time since the last.
  void Still() { settling_ = false; }
  bool IsSettling() const { return settling_; }
  // Whether to ask now about the list at the path the box shows, given whether the list shown
  // has unsaved changes.
  bool AsksAbout(const std::string& boxPath, bool unsaved) const;
  // The question about the path was answered, whatever the answer.
  void Answered(const std::string& path);

 private:
  ListWatch& watch_;
  bool settling_ = false;
};

}  // namespace channels
