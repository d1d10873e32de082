/*
 * Converts between the stored rule settings and the dialog's working copy, and looks up what a
 * field of that copy accepts. Loading splits the two special settings into flags; storing rebuilds
 * them and limits the object costs.
 */
#include "rules/RulesForm.h"

#include <stdexcept>

namespace ov {

namespace {

constexpr int32_t kDestroyedGraphicBit = 1;
constexpr int32_t kTileGraphicsBit = 2;

}  // namespace

RulesForm LoadRulesForm(const RuleSettings& rules) {
  RulesForm form;
  form.values = rules;
  form.destroyedGraphicBelow = (rules.graphicsOptions & kDestroyedGraphicBit) != 0;
  form.tileGraphics = (rules.graphicsOptions & kTileGraphicsBit) != 0;
  form.transportsAtRest = rules.transportsLoadMoving == 0;
  return form;
}

void StoreRulesForm(const RulesForm& form, RuleSettings& rules) {
  // Saved before the whole-struct assignment below, which would otherwise overwrite both with the
  // form's copies.
  const auto hidden = rules.hiddenRuleValues;
  const int32_t loadMoving = rules.transportsLoadMoving;
  rules = form.values;
  rules.hiddenRuleValues = hidden;
  LimitObjectCosts(rules);
  rules.graphicsOptions = (form.destroyedGraphicBelow ? kDestroyedGraphicBit : 0) |
                          (form.tileGraphics ? kTileGraphicsBit : 0);
  // The box is ticked for 0: a box left as it showed keeps the value it stood for.
  rules.transportsLoadMoving = loadMoving;
  // Only a changed box writes: a stored 5 shows unticked and stays 5 if left so, while ticking it
  // stores 0.
  if (form.transportsAtRest != (loadMoving == 0))
    rules.transportsLoadMoving = form.transportsAtRest ? 0 : 1;
}

// A stored 7 with the box ticked stays 7; unticked it becomes 0.
void StoreCheckBox(int32_t& setting, bool ticked) {
  if ((setting != 0) != ticked) setting = ticked ? 1 : 0;
}

void StoreChoice(int32_t& setting, int chosen) {
  if (chosen >= 0) setting = chosen;
}

const IntSettingInfo& FieldInfo(const RulesForm& form, const int32_t& setting) {
  // Matches by address, not value, so `setting` must refer into this form's own `values`; a copy
  // of the number throws.
  for (std::size_t i = 0; i < kIntSettingCount; ++i)
    if (&IntSetting(form.values, i) == &setting) return IntSettingInfos()[i];
  throw std::out_of_range("not an integer setting of the form");
}

const TextSettingInfo& FieldInfo(const RulesForm& form, const std::string& text) {
  for (std::size_t i = 0; i < kTextSettingCount; ++i)
    if (&TextSetting(form.values, i) == &text) return TextSettingInfos()[i];
  throw std::out_of_range("not a text setting of the form");
}

}  // namespace ov
