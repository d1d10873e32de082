#pragma once
// The weapon firing descriptions dialog's rules: the texts it lists and shows for a
// chosen shot type and effect, renaming one of them, and "Set All To Default".

#include <string>
#include <vector>

class COVDoc;

namespace ov {

// Lengths the dialog's text checks allow.
inline constexpr int kMaxShotDescriptionChars = 50;
inline constexpr int kMaxEffectDescriptionChars = 40;

// What `RefreshLists` puts into the dialog: both lists in number order, the selection,
// the current text of each selected number in its field and the built-in text beside
// "Original:".
struct DescriptionLists {
  std::vector<std::string> shotTexts;
  std::vector<std::string> effectTexts;
  int shotType = 0;
  int effect = 0;
  std::string shotText, effectText;
  std::string originalShotText, originalEffectText;
};

// The lists for shot type `shotType` and effect `effect`; a number outside its table
// selects nothing and leaves its texts empty.
DescriptionLists RefreshLists(const COVDoc& doc, int shotType, int effect);

// The document's text for one shot type or effect. An empty text, or a number outside the
// table, changes nothing: false.
bool SetShotDescription(COVDoc& doc, int shotType, const std::string& text);
bool SetEffectDescription(COVDoc& doc, int effect, const std::string& text);

// Every current text back to the built-in text of its number.
void DefaultAllDescriptions(COVDoc& doc);

}  // namespace ov
