// The battlefield's size: squares outside a smaller size keep their contents and
// come back when the battlefield grows again.

#include "model/COVDoc.h"
#include "model/EditCommand.h"

void COVDoc::OnFieldSize() {
  ov::EditCommand command(*this, "Field Size");
  using Size = ov::DrawDialogsUi::FieldSize;
  const Size current{fieldWidth, fieldHeight};
  if (auto size = drawDialogs().EditFieldSize(current)) SetFieldSize(size->width, size->height);
}

bool COVDoc::SetFieldSize(int width, int height) {
  ov::EditCommand command(*this, "Field Size");
  using Size = ov::DrawDialogsUi::FieldSize;
  if (width < Size::kMinWidth || width > Size::kMaxWidth || height < Size::kMinHeight ||
      height > Size::kMaxHeight)
    return false;
  if (width == fieldWidth && height == fieldHeight) return true;
  fieldWidth = width;
  fieldHeight = height;
  ComputeSizes();
  fieldImageValid = 0;
  view().RefreshView();
  return true;
}
