#pragma once
// The generator dialog's form and the generator's own values: the dialog speaks in the
// platform's plain form, the generator in its options and role table.

#include "generate/Generator.h"
#include "platform/DrawDialogsUi.h"

namespace ov {

using GenerateForm = DrawDialogsUi::GenerateForm;

// The options of a form, each held to its limits.
GeneratorOptions OptionsOf(const GenerateForm& form);
// The role table of a form; slots outside the terrain table and roles past the last are
// dropped.
TerrainRoles RolesOf(const GenerateForm& form);
GenerateForm FormOf(const GeneratorOptions& options, const TerrainRoles& roles);

// What "Generate Battlefield..." opens with: the default options at the battlefield's size,
// a new seed and the roles found in the terrain table.
GenerateForm OpeningGenerateForm(const COVDoc& doc);

}  // namespace ov
