/*
 * Edits and the default reset write only the document's current texts and read the built-in ones,
 * while RefreshLists fills a separate snapshot, so it has to be called again after a change to
 * show it.
 */
#include "editors/WeaponDescriptions.h"

#include "model/COVDoc.h"

namespace ov {

namespace {

template <class Table>
bool SetText(Table& table, int index, const std::string& text) {
  // The sign test must precede the cast to size_t, which would turn -1 into a huge index.
  if (text.empty() || index < 0 || index >= int(table.size())) return false;
  table[size_t(index)] = text;
  return true;
}

template <class Table>
std::string TextAt(const Table& table, int index) {
  return index >= 0 && index < int(table.size()) ? table[size_t(index)] : std::string();
}

}  // namespace

DescriptionLists RefreshLists(const COVDoc& doc, int shotType, int effect) {
  DescriptionLists l;
  l.shotTexts.assign(doc.shotDescriptions.begin(), doc.shotDescriptions.end());
  l.effectTexts.assign(doc.effectDescriptions.begin(), doc.effectDescriptions.end());
  // A number out of range becomes -1, for which TextAt below returns empty current and original
  // texts; the full lists are filled regardless.
  l.shotType = shotType >= 0 && shotType < kShotDescriptions ? shotType : -1;
  l.effect = effect >= 0 && effect < kEffectDescriptions ? effect : -1;
  l.shotText = TextAt(doc.shotDescriptions, l.shotType);
  l.effectText = TextAt(doc.effectDescriptions, l.effect);
  l.originalShotText = TextAt(doc.builtinShotDescriptions, l.shotType);
  l.originalEffectText = TextAt(doc.builtinEffectDescriptions, l.effect);
  return l;
}

bool SetShotDescription(COVDoc& doc, int shotType, const std::string& text) {
  return SetText(doc.shotDescriptions, shotType, text);
}

bool SetEffectDescription(COVDoc& doc, int effect, const std::string& text) {
  return SetText(doc.effectDescriptions, effect, text);
}

void DefaultAllDescriptions(COVDoc& doc) {
  // Replaces the whole table, so edits to unselected shot types are lost too.
  doc.shotDescriptions = doc.builtinShotDescriptions;
  doc.effectDescriptions = doc.builtinEffectDescriptions;
}

}  // namespace ov
