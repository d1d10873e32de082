/*
 * Keeps the two lists of sound labels and file names and lays either out as aligned plain text.
 * Each list has a left and a right column, and entries with the same index share a line. The two
 * getters hand out references to lists built once, whose spans point at the constant tables here.
 * The text builder walks as many rows as the longer column has, and pads each cell to its own
 * column's widths so that the columns line up.
 */
#include "files/SoundNames.h"

#include <algorithm>

namespace ov {

namespace {

// This column has seven rows and the right one eight, so the last line of the game list has a
// blank left cell.
constexpr SoundFileName kGameLeft[] = {
    {"Billowing Smoke -", "ZQMSmokeBillow.wav"},
    {"Billowing Gas -", "ZQMGasBillow.wav"},
    {"Crash -", "ZQMCrash.wav"},
    {"Small Force Explosion -", "ZQMSmUnitExpl.wav"},
    {"Medium Force Explosion -", "ZQMMdUnitExpl.wav"},
    {"Large Force Explosion -", "ZQMLgUnitExpl.wav"},
    {"Random Noise -", "ZQMRndNoise1-5.wav"},
};

// Set 1 and set 2 are the armies' two sound sets.
constexpr SoundFileName kGameRight[] = {
    {"Set 1 Panic -", "ZQMSet1Panic1-4.wav"},     {"Set 1 Unpanic -", "ZQMSet1Unpanic1-4.wav"},
    {"Set 1 Acknowledge -", "ZQMSet1Ack1-4.wav"}, {"Set 1 Troop Death -", "ZQMSet1TroopDie1-2.wav"},
    {"Set 2 Panic -", "ZQMSet2Panic1-4.wav"},     {"Set 2 Unpanic -", "ZQMSet2Unpanic1-4.wav"},
    {"Set 2 Acknowledge -", "ZQMSet2Ack1-4.wav"}, {"Set 2 Troop Death -", "ZQMSet2TroopDie1-2.wav"},
};

// Both weapon columns have 18 rows. Adding a row to one of them alone shifts the pairing below it
// and leaves a blank cell at the end.
constexpr SoundFileName kWeaponLeft[] = {
    {"Bullets -", "ZQMBullets.wav"},
    {"Rocket -", "ZQMRocket.wav"},
    {"Cone of Flames -", "ZQMCnFlames.wav"},
    {"Stream of Flames -", "ZQMStFlames.wav"},
    {"Flaming Ball -", "ZQMFlmBall.wav"},
    {"Large Flaming Ball -", "ZQMLgFlmBall.wav"},
    {"Thin Laser -", "ZQMThinLaz.wav"},
    {"Solid Laser -", "ZQMSolidLaz.wav"},
    {"Thick Laser -", "ZQMThickLaz.wav"},
    {"Double Laser -", "ZQMDoubleLaz.wav"},
    {"Pink Electrical Charge -", "ZQMPinkCharge.wav"},
    {"Blue Electrical Charge -", "ZQMBlueCharge.wav"},
    {"Electrical Effect -", "ZQMElecEffect.wav"},
    {"Hand To Hand Attack -", "ZQMHtHAttack.wav"},
    {"Mechanical HtH Attack -", "ZQMMechHtHAttack.wav"},
    {"Multi Rocket -", "ZQMMultiRocket.wav"},
    {"Disuptor Effect -", "ZQMDisruptor.wav"},
    {"Steel Ball -", "ZQMSteelBall.wav"},
};

constexpr SoundFileName kWeaponRight[] = {
    {"Large Steel Ball -", "ZQMLgSteelBall.wav"},
    {"Flaming Splat -", "ZQMPlasmaSplat.wav"},
    {"Small Weapon Explosion -", "ZQMSmWeapExpl.wav"},
    {"Medium Weapon Explosion -", "ZQMMdWeapExpl.wav"},
    {"Large Weapon Explosion -", "ZQMLgWeapExpl.wav"},
    {"Small Weapon Fire Ball -", "ZQMSmWeapFireBall.wav"},
    {"Medium Weapon Fire Ball -", "ZQMMdWeapFireBall.wav"},
    {"Large Weapon Fire Ball -", "ZQMLgWeapFireBall.wav"},
    {"Dynamite -", "ZQMDynamite.wav"},
    {"Gaseous Ball -", "ZQMGasBall.wav"},
    {"Molotov Cocktail -", "ZQMMolCocktail.wav"},
    {"Thin Wispy Smoke -", "ZQMThinSmoke.wav"},
    {"Heavy White Smoke -", "ZQMHeavyWhtSmoke.wav"},
    {"Heavy Dark Smoke -", "ZQMHeavyDrkSmoke.wav"},
    {"Hidden Effect", "ZQMHiddenEffect.wav"},
    {"2nd Plasma Splat -", "ZQMDoubleLaz.wav"},
    {"2nd Stream Of Flames -", "ZQMStFlames2.wav"},
    {"2nd Cone Of Flames -", "ZQMCnFlames2.wav"},
};

// The member pointer chooses whether labels or file names are measured. An empty column gives 0.
std::size_t Longest(std::span<const SoundFileName> column, std::string_view SoundFileName::*part) {
  std::size_t n = 0;
  for (const SoundFileName& row : column) n = std::max(n, (row.*part).size());
  return n;
}

// One column's cell of a line: the label right-aligned, a space, the file name
// left-aligned; a row past the column's end is all blanks.
void AppendCell(std::string& line, std::span<const SoundFileName> column, std::size_t row) {
  // In the left game column the longest label has 24 characters and the longest file name 18, so
  // each of its cells is 24 + 1 + 18 = 43 wide.
  const std::size_t labelWidth = Longest(column, &SoundFileName::label);
  const std::size_t fileWidth = Longest(column, &SoundFileName::file);
  if (row >= column.size()) {
    // The blanks keep the right column at its place on lines where the left one has run out.
    line.append(labelWidth + 1 + fileWidth, ' ');
    return;
  }
  const SoundFileName& entry = column[row];
  // Cannot wrap below zero, since the width is the maximum over this same column. "Crash -" has 7
  // characters and gets 17 blanks in front.
  line.append(labelWidth - entry.label.size(), ' ');
  line.append(entry.label);
  line.push_back(' ');
  line.append(entry.file);
  line.append(fileWidth - entry.file.size(), ' ');
}

}  // namespace

// The static list and the arrays behind its spans last as long as the program, so callers may keep
// the reference.
const SoundFileList& GameSoundFiles() {
  static const SoundFileList list{
      "View &Game Sound Filenames", "Game Sound Files", "Ok", 377, 170, kGameLeft, kGameRight};
  return list;
}

const SoundFileList& WeaponSoundFiles() {
  static const SoundFileList list{"View &Weapon Sound Filenames",
                                  "Weapon Sound Files",
                                  "OK",
                                  412,
                                  306,
                                  kWeaponLeft,
                                  kWeaponRight};
  return list;
}

std::string SoundFileListText(const SoundFileList& list) {
  std::string text;
  const std::size_t rows = std::max(list.left.size(), list.right.size());
  for (std::size_t row = 0; row < rows; ++row) {
    std::string line;
    AppendCell(line, list.left, row);
    line.append(3, ' ');
    AppendCell(line, list.right, row);
    // Removes the padding after the last name. On a line of blanks the search gives npos, and npos
    // + 1 is 0, so the whole line is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    text += line;
    text += '\n';
  }
  return text;
}

}  // namespace ov
