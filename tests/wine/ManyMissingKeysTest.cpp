// A Read whose channel keys are all missing, as after a "Channel Range" mistyped as 2,000: the
// user meets a handful of boxes, answers them from the keyboard, and the Read ends as any
// complete Read does.

#include "tests/wine/MainWindowFixture.h"

#include <string>
#include <vector>

namespace {

using winetest::SystemIcon;

using ManyMissingKeysTest = winetest::MainWindowFixture;

TEST_F(ManyMissingKeysTest, AReadOf2001MissingKeysShowsFourBoxesThatEnterAndEscapeAnswer) {
  key.SetDword("", "Channel Range", 2000);
  main.SaveB.SetEnabled(true);
  for (const WORD answer : std::vector<WORD>{VK_RETURN, VK_ESCAPE, VK_RETURN, VK_ESCAPE}) {
    boxes.TypeKey(answer);
  }

  Read();

  const std::string tuner = key.Path();
  EXPECT_EQ(boxes.SeenTexts(),
            (std::vector<std::string>{"Registry not found: " + tuner + "\\0",
                                      "Registry not found: " + tuner + "\\1",
                                      "Registry not found: " + tuner + "\\2",
                                      "Registry not found: 1,998 more keys, from " + tuner +
                                          "\\3 to " + tuner + "\\2000"}));
  for (const winetest::SeenBox& box : boxes.Seen()) {
    SCOPED_TRACE(box.text);
    EXPECT_EQ("Error", box.caption);
    EXPECT_EQ(SystemIcon::Error, box.icon);
    EXPECT_EQ(std::vector<std::string>{"OK"}, box.buttons);
    EXPECT_FALSE(box.keyLeftOpen);
  }
  EXPECT_TRUE(main.IsEnabled()) << "every key closed its box";
  EXPECT_EQ(0, main.CHlist.RowCount());
  EXPECT_FALSE(main.SaveB.IsEnabled());
  EXPECT_EQ(2001u, table.Channels.size());
}

}  // namespace
