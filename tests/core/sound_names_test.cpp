/*
 * Tests the two fixed sound file lists and the text made from them. One test pins the titles,
 * button and menu texts, the row counts and chosen rows of both columns. The other passes the same
 * lists to SoundFileListText and cuts the result into lines to check the alignment. The lists hold
 * labels and file names as separate strings without padding, so the blanks in the text come from
 * the formatter.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "files/SoundNames.h"

namespace {

// getline drops the newline and adds no empty entry after a final one, so the size equals the
// number of rows.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(SoundNames, ListsHoldTheirRowsInOrder) {
  const ov::SoundFileList& game = ov::GameSoundFiles();
  EXPECT_EQ(game.title, "Game Sound Files");
  EXPECT_EQ(game.buttonText, "Ok");
  EXPECT_EQ(game.menuText, "View &Game Sound Filenames");
  // The sizes are asserted, not just expected, because front() and back() on an empty column would
  // be undefined.
  ASSERT_EQ(game.left.size(), 7u);
  ASSERT_EQ(game.right.size(), 8u);
  EXPECT_EQ(game.left.front().label, "Billowing Smoke -");
  EXPECT_EQ(game.left.front().file, "ZQMSmokeBillow.wav");
  EXPECT_EQ(game.left.back().file, "ZQMRndNoise1-5.wav");
  EXPECT_EQ(game.right.front().file, "ZQMSet1Panic1-4.wav");
  EXPECT_EQ(game.right.back().label, "Set 2 Troop Death -");
  EXPECT_EQ(game.right.back().file, "ZQMSet2TroopDie1-2.wav");

  const ov::SoundFileList& weapon = ov::WeaponSoundFiles();
  EXPECT_EQ(weapon.title, "Weapon Sound Files");
  EXPECT_EQ(weapon.buttonText, "OK");
  EXPECT_EQ(weapon.menuText, "View &Weapon Sound Filenames");
  ASSERT_EQ(weapon.left.size(), 18u);
  ASSERT_EQ(weapon.right.size(), 18u);
  EXPECT_EQ(weapon.left.front().file, "ZQMBullets.wav");
  EXPECT_EQ(weapon.left.back().label, "Steel Ball -");
  EXPECT_EQ(weapon.right.front().label, "Large Steel Ball -");
  EXPECT_EQ(weapon.right[14].label, "Hidden Effect");
  EXPECT_EQ(weapon.right.back().file, "ZQMCnFlames2.wav");
}

TEST(SoundNames, TextRightAlignsLabelsInTwoColumns) {
  const std::vector<std::string> lines = Lines(ov::SoundFileListText(ov::GameSoundFiles()));
  ASSERT_EQ(lines.size(), 8u);
  // Left labels are right-aligned to "Medium Force Explosion -" (24 characters),
  // files padded to "ZQMRndNoise1-5.wav" (18); right labels to "Set 1 Acknowledge -" (19).
  EXPECT_EQ(
      lines[0],
      "       Billowing Smoke - ZQMSmokeBillow.wav         Set 1 Panic - ZQMSet1Panic1-4.wav");
  EXPECT_EQ(lines[6],
            "          Random Noise - ZQMRndNoise1-5.wav   Set 2 Acknowledge - ZQMSet2Ack1-4.wav");
  // The left column has ended: its place is blank.
  EXPECT_EQ(lines[7],
            std::string(24 + 1 + 18 + 3, ' ') + "Set 2 Troop Death - ZQMSet2TroopDie1-2.wav");
  // Right-hand files get no padding, so rows end at the file name however short it is.
  for (const std::string& line : lines) EXPECT_NE(line.back(), ' ');

  const std::string weapon = ov::SoundFileListText(ov::WeaponSoundFiles());
  EXPECT_EQ(Lines(weapon).size(), 18u);
  EXPECT_EQ(weapon.back(), '\n');
  EXPECT_NE(weapon.find(" Hidden Effect ZQMHiddenEffect.wav\n"), std::string::npos);
}

}  // namespace
