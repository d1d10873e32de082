#pragma once
// What the rules dialog's three pages show, and how "OK" stores it: a working copy
// of the settings that the pages change, with the three settings that are not shown
// one to one held the way their check boxes show them. "Cancel" drops the copy.

#include <cstdint>
#include <string>

#include "values/RuleSettings.h"

namespace ov {

struct RulesForm {
  // Every setting whose control shows it one to one. graphicsOptions and
  // transportsLoadMoving here are not shown; the three flags below stand for them.
  RuleSettings values;
  bool destroyedGraphicBelow = false;  // graphicsOptions bit 0
  bool tileGraphics = false;           // graphicsOptions bit 1
  bool transportsAtRest = true;        // transportsLoadMoving 0
};

// The form filled from the settings, as the sheet opens.
RulesForm LoadRulesForm(const RuleSettings& rules);

// "OK": every shown value back into `rules`, then the limits a stored setting keeps.
// The hidden values are the document's own and stay as they are. The object costs
// are limited to 0..200; graphicsOptions becomes the two flags' bits (its other bits
// are cleared); transportsLoadMoving is 0 when transports must be at rest and 1 when
// not, unless it already says so (a nonzero value other than 1 then stays).
void StoreRulesForm(const RulesForm& form, RuleSettings& rules);

// A check box shows a setting as ticked when it is nonzero. Reading it back stores
// 1 or 0, except that a box still showing what the setting says leaves the setting
// alone, so a value from a file that the box cannot show survives "OK".
void StoreCheckBox(int32_t& setting, bool ticked);

// A radio group or list stores the position chosen; with none chosen (the setting
// was outside the choices) the setting stays as it is.
void StoreChoice(int32_t& setting, int chosen);

// What the page accepts in the number field of `setting`, which must be one of
// `form.values`' integers (or std::out_of_range is thrown).
const IntSettingInfo& FieldInfo(const RulesForm& form, const int32_t& setting);
// The same for a text field; maxLength 0 means any length.
const TextSettingInfo& FieldInfo(const RulesForm& form, const std::string& text);

}  // namespace ov
