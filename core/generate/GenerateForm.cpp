/*
 * Carries the generator dialog's values to the generator and back. The menu command opens the
 * dialog on a form built from the document, then turns the accepted form into options and roles,
 * makes the landscape from them and only then replaces the battlefield. A cancelled dialog returns
 * before any landscape is made.
 */
#include "generate/GenerateForm.h"

#include <algorithm>

#include "model/COVDoc.h"

namespace ov {

// OptionsOf clamps to the form's copies of these limits, so they must equal the generator's.
static_assert(GenerateForm::kMaxRoads == GeneratorOptions::kMaxRoads &&
              GenerateForm::kMaxVillages == GeneratorOptions::kMaxVillages);

GeneratorOptions OptionsOf(const GenerateForm& form) {
  using Size = DrawDialogsUi::FieldSize;
  GeneratorOptions o;
  o.seed = form.seed;
  o.width = std::clamp(form.width, Size::kMinWidth, Size::kMaxWidth);
  o.height = std::clamp(form.height, Size::kMinHeight, Size::kMaxHeight);
  o.water =
      WaterKind(std::clamp(form.water, int(GenerateForm::kNoWater), int(GenerateForm::kCoast)));
  o.roads = std::clamp(form.roads, 0, GenerateForm::kMaxRoads);
  o.woodsPercent = std::clamp(form.woodsPercent, 0, GenerateForm::kMaxPercent);
  // Woods take their share first: with a maximum of 100, woods 70 and fields 50 leave fields at
  // 30. Using the clamped woods value keeps the upper bound from going below 0.
  o.fieldsPercent = std::clamp(form.fieldsPercent, 0, GenerateForm::kMaxPercent - o.woodsPercent);
  o.villages = std::clamp(form.villages, 0, GenerateForm::kMaxVillages);
  o.setupAreas = form.setupAreas;
  o.objectives = form.objectives;
  return o;
}

TerrainRoles RolesOf(const GenerateForm& form) {
  TerrainRoles roles;
  // Roles the form lacks stay empty. Order is kept, so if a role's first slot is dropped, the next
  // valid one becomes its main tile.
  for (size_t r = 0; r < form.roles.size() && r < size_t(kTerrainRoles); ++r)
    for (int32_t slot : form.roles[r])
      if (slot >= 0 && slot < CTerrain::kSlots) roles.tiles[r].push_back(slot);
  return roles;
}

GenerateForm FormOf(const GeneratorOptions& options, const TerrainRoles& roles) {
  GenerateForm form;
  form.seed = options.seed;
  form.width = options.width;
  form.height = options.height;
  form.water = int(options.water);
  form.roads = options.roads;
  form.woodsPercent = options.woodsPercent;
  form.fieldsPercent = options.fieldsPercent;
  form.villages = options.villages;
  form.setupAreas = options.setupAreas;
  form.objectives = options.objectives;
  form.roles.assign(roles.tiles.begin(), roles.tiles.end());
  return form;
}

GenerateForm OpeningGenerateForm(const COVDoc& doc) {
  GeneratorOptions options;
  options.seed = NewSeed();
  // The size goes in unclamped; OptionsOf limits it when the form comes back.
  options.width = doc.fieldWidth;
  options.height = doc.fieldHeight;
  return FormOf(options, FindTerrainRoles(doc.terrainTypes));
}

}  // namespace ov

void COVDoc::OnGenerateBattlefield() {
  const std::optional<ov::GenerateForm> form =
      drawDialogs().EditGenerateBattlefield(ov::OpeningGenerateForm(*this));
  if (!form) return;
  ov::GenerateBattlefield(
      *this, ov::GenerateLandscape(ov::OptionsOf(*form), ov::RolesOf(*form), terrainTypes));
}
