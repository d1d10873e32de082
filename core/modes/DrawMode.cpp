// Draw Battlefield mode: painting terrain, flags, portals, objects and messages
// into the battlefield, and the panel's settings.

#include <algorithm>
#include <string>
#include <vector>

#include "model/COVDoc.h"
#include "model/EditCommand.h"
#include "model/Geometry.h"
#include "modes/CommandNames.h"
#include "modes/DragLine.h"
#include "modes/TerrainPalette.h"
#include "modes/ViewRules.h"
#include "reports/NumberText.h"

namespace {

using Form = ov::DrawDialogsUi::SquareObjectForm;

bool ValidTile(int tile) { return tile >= 0 && tile < ov::kTerrainSlots; }

using ov::InField;

// A click position inside the battlefield's pixel extent.
bool InFieldPixels(const COVDoc& doc, int px, int py) {
  return px >= 0 && py >= 0 && px < doc.fieldPixelWidth && py < doc.fieldPixelHeight;
}

int BrushRadius(const COVDoc& doc) { return std::clamp(doc.drawSize, 0, COVDoc::kMaxBrushRadius); }

// Calls `f(i, j)` for each square of the brush around (x, y) inside the battlefield,
// columns outside, rows inside.
template <class F>
void ForEachBrushSquare(const COVDoc& doc, int x, int y, F f) {
  const int r = BrushRadius(doc);
  for (int i = x - r; i <= x + r; ++i)
    for (int j = y - r; j <= y + r; ++j)
      if (InField(doc, i, j)) f(i, j);
}

void RedrawSquare(COVDoc& doc, int x, int y) { doc.view().RedrawSquares(x, y, 1, 1); }

// The squares of the brushes around every square of `line` inside the battlefield, each
// once, in the order the line reaches them.
std::vector<CPoint> BrushSquaresAlong(const COVDoc& doc, const std::vector<CPoint>& line) {
  std::vector<bool> seen(size_t(CField::kSide) * CField::kSide);
  std::vector<CPoint> squares;
  for (const CPoint& p : line)
    ForEachBrushSquare(doc, p.x, p.y, [&](int i, int j) {
      const size_t k = size_t(i) * CField::kSide + size_t(j);
      if (seen[k]) return;
      seen[k] = true;
      squares.push_back({i, j});
    });
  return squares;
}

// The Normal tool paints a tile block, not the brush.
bool PaintsBlock(const COVDoc& doc) {
  return BrushRadius(doc) == 0 && (std::clamp(doc.blockWidth, 1, COVDoc::kMaxTileBlock) != 1 ||
                                   std::clamp(doc.blockHeight, 1, COVDoc::kMaxTileBlock) != 1);
}

// The Normal tool at (x, y): the tile block when the brush is a single square and the
// block is larger, else the brush tile on every square of the brush.
void PaintTerrain(COVDoc& doc, int x, int y) {
  const int bw = std::clamp(doc.blockWidth, 1, COVDoc::kMaxTileBlock);
  const int bh = std::clamp(doc.blockHeight, 1, COVDoc::kMaxTileBlock);
  if (PaintsBlock(doc)) {
    if (!InField(doc, x, y)) return;
    for (int c = 0; c < bw; ++c)
      for (int d = 0; d < bh; ++d) {
        // A block reaching past the last tile leaves those squares as they are.
        const int tile = doc.brushTile + 10 * d + c;
        if (InField(doc, x + c, y + d) && ValidTile(tile))
          doc.battlefield.SetTerrain(x + c, y + d, tile);
      }
    const int w = std::min(bw, doc.fieldWidth - x);
    const int h = std::min(bh, doc.fieldHeight - y);
    doc.view().RedrawSquares(x, y, w, h);
    return;
  }
  ForEachBrushSquare(doc, x, y, [&](int i, int j) {
    if (ValidTile(doc.brushTile)) doc.battlefield.SetTerrain(i, j, doc.brushTile);
    RedrawSquare(doc, i, j);
  });
}

// The flag a flag tool sets and clears; false for the other tools.
bool SetToolFlag(COVDoc& doc, int tool, int x, int y, bool on) {
  CField& f = doc.battlefield;
  switch (tool) {
    case COVDoc::kToolBuildings:
      f.SetBuilding(x, y, on);
      return true;
    case COVDoc::kToolFog:
      f.SetFog(x, y, on);
      return true;
    case COVDoc::kToolSetupA:
      f.SetArea(x, y, CField::kSetupA, on);
      return true;
    case COVDoc::kToolSetupB:
      f.SetArea(x, y, CField::kSetupB, on);
      return true;
    default:
      return false;
  }
}

// Redraws every square of the rectangle spanned by two squares.
void RedrawSpan(COVDoc& doc, CPoint a, CPoint b) {
  const int x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
  const int y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
  doc.view().RedrawSquares(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

void DrawAllPortalMarkers(COVDoc& doc) {
  for (int y = 0; y < doc.fieldHeight && y < CField::kSide; ++y)
    for (int x = 0; x < doc.fieldWidth && x < CField::kSide; ++x)
      if (doc.battlefield.HasPortal(x, y)) doc.view().DrawPortalMarker(x, y);
}

}  // namespace

void COVDoc::DrawClick(int px, int py) {
  ov::EditCommand command(*this, ov::FieldCommandName(*this, 0));
  dragFrom = InFieldPixels(*this, px, py) ? CPoint{px, py} : CPoint{-1, -1};
  if (!InFieldPixels(*this, px, py)) return;
  const int x = px / ov::kSquarePixels, y = py / ov::kSquarePixels;

  switch (drawLayer) {
    case kToolPortalFirstEnd:
      if (battlefield.HasPortal(x, y)) return;
      portalStart = {x, y};
      view().DrawPortalMarker(x, y);
      drawLayer = kToolPortalSecondEnd;
      return;

    case kToolPortalSecondEnd: {
      // Any square is a target, the start itself and squares with portals included.
      const CPoint start = portalStart;
      if (CField::Contains(start.x, start.y)) {
        battlefield.SetPortal(start.x, start.y, x, y);
        view().DrawPortalMarker(start.x, start.y);
      }
      portalStart = {-1, -1};
      drawLayer = kToolPortalFirstEnd;
      return;
    }

    case kToolNormal:
      PaintTerrain(*this, x, y);
      return;

    case kToolObjects:
      // One dialog for every square of the brush.
      ForEachBrushSquare(*this, x, y, [&](int i, int j) { EditSquareObject(i, j); });
      return;

    case kToolMessages:
      ForEachBrushSquare(*this, x, y, [&](int i, int j) { EditFieldMessage(i, j); });
      return;

    default:
      ForEachBrushSquare(*this, x, y, [&](int i, int j) {
        SetToolFlag(*this, drawLayer, i, j, true);
        RedrawSquare(*this, i, j);
      });
      return;
  }
}

void COVDoc::EraseClick(int px, int py) {
  ov::EditCommand command(*this, ov::FieldCommandName(*this, 1));
  dragFrom = InFieldPixels(*this, px, py) ? CPoint{px, py} : CPoint{-1, -1};
  if (!InFieldPixels(*this, px, py)) return;
  const int x = px / ov::kSquarePixels, y = py / ov::kSquarePixels;

  switch (drawLayer) {
    case kToolPortalSecondEnd:
      // Cancels the waiting portal: its start loses the green mark.
      if (CField::Contains(portalStart.x, portalStart.y))
        RedrawSquare(*this, portalStart.x, portalStart.y);
      portalStart = {-1, -1};
      drawLayer = kToolPortalFirstEnd;
      return;

    case kToolPortalFirstEnd: {
      if (!battlefield.HasPortal(x, y)) return;
      // The line to the target crosses the spanned rectangle; other portals' lines
      // may cross it too, so all of them are drawn again.
      RedrawSpan(*this, {x, y}, battlefield.Portal(x, y));
      battlefield.RemovePortal(x, y);
      DrawAllPortalMarkers(*this);
      break;
    }

    case kToolNormal:
      // A damaged index names no tile of the palette and is not picked up.
      SelectBrushTile(battlefield.Terrain(x, y));
      break;

    default:
      break;
  }

  ForEachBrushSquare(*this, x, y, [&](int i, int j) {
    if (!SetToolFlag(*this, drawLayer, i, j, false) && drawLayer == kToolObjects)
      battlefield.SetObjectType(i, j, CField::kNoObject);
    RedrawSquare(*this, i, j);
  });
}

void COVDoc::DrawDrag(int px, int py, int dragButton) {
  ov::EditCommand command(*this, ov::FieldCommandName(*this, dragButton));
  // A drag along the right or lower edge pixel still reaches the squares inside.
  if (px < 0 || py < 0 || px > fieldPixelWidth || py > fieldPixelHeight) {
    // Back inside, the drag starts afresh rather than drawing across where it was not.
    dragFrom = {-1, -1};
    return;
  }
  const CPoint to{px, py};
  const CPoint from = dragFrom.x >= 0 && dragFrom.y >= 0 ? dragFrom : to;
  dragFrom = to;

  switch (drawLayer) {
    case kToolNormal: {
      // Either button paints: the right one has just picked up the tile it paints.
      const std::vector<CPoint> line = ov::SquaresOnLine(from, to);
      if (PaintsBlock(*this)) {
        for (const CPoint& p : line) PaintTerrain(*this, p.x, p.y);
        return;
      }
      for (const CPoint& p : BrushSquaresAlong(*this, line)) {
        if (ValidTile(brushTile)) battlefield.SetTerrain(p.x, p.y, brushTile);
        RedrawSquare(*this, p.x, p.y);
      }
      return;
    }
    case kToolPortalFirstEnd:
    case kToolPortalSecondEnd:
      return;
    case kToolObjects:
    case kToolMessages:
      // These tools act through dialogs, once per pointer position; a drag only redraws.
      ForEachBrushSquare(*this, px / ov::kSquarePixels, py / ov::kSquarePixels,
                         [&](int i, int j) { RedrawSquare(*this, i, j); });
      return;
    default:
      for (const CPoint& p : BrushSquaresAlong(*this, ov::SquaresOnLine(from, to))) {
        SetToolFlag(*this, drawLayer, p.x, p.y, dragButton == 0);
        RedrawSquare(*this, p.x, p.y);
      }
      return;
  }
}

void COVDoc::FillAll() {
  ov::EditCommand command(*this, "Fill All");
  for (int x = 0; x < fieldWidth && x < CField::kSide; ++x)
    for (int y = 0; y < fieldHeight && y < CField::kSide; ++y) {
      battlefield.SetBuilding(x, y, false);
      battlefield.SetFog(x, y, false);
      battlefield.SetArea(x, y, CField::kSetupA, false);
      battlefield.SetArea(x, y, CField::kSetupB, false);
      battlefield.RemovePortal(x, y);
      if (ValidTile(brushTile)) battlefield.SetTerrain(x, y, brushTile);
      battlefield.SetObjectAmount(x, y, 1);
    }
  fieldImageValid = 0;
  view().RefreshView();
}

// ---- Panel ------------------------------------------------------------------

namespace {
// What a tool button does besides choosing a tool: "Fill All", or nothing.
constexpr int kFillAllButton = -1, kNoButton = -2;
constexpr int kToolButtons = 5;
// The tools of the five tool buttons, without and with "More...".
constexpr int kButtonTools[2][kToolButtons] = {
    {COVDoc::kToolNormal, COVDoc::kToolBuildings, COVDoc::kToolFog, COVDoc::kToolPortalFirstEnd,
     COVDoc::kToolMessages},
    {COVDoc::kToolSetupA, COVDoc::kToolSetupB, kFillAllButton, COVDoc::kToolObjects,
     COVDoc::kToolMessages},
};

int ToolOfButton(int moreLayers, int button) {
  if (button < 0 || button >= kToolButtons) return kNoButton;
  return kButtonTools[moreLayers == 1 ? 1 : 0][button];
}
}  // namespace

void COVDoc::DrawToolButton(int button) {
  const int tool = ToolOfButton(moreLayers, button);
  if (tool == kFillAllButton) return FillAll();
  if (tool != kNoButton) SetDrawTool(tool);
}

bool COVDoc::DrawToolButtonEnabled(int button) const {
  const int tool = ToolOfButton(moreLayers, button);
  if (tool == kNoButton) return false;
  // "Portals" stays enabled while a portal waits for its second end.
  return tool == kFillAllButton || tool != drawLayer;
}

void COVDoc::SetDrawTool(int tool) {
  if (!ov::IsDrawTool(tool)) return;
  // A panel tool ends a battlefield tool; the selection stays for the next one.
  SetFieldTool(ov::FieldTool::none);
  drawLayer = tool;
  fieldImageValid = 0;
  view().RefreshView();
}

void COVDoc::ToggleFieldGrid() {
  gridShown = 1 - gridShown;
  fieldImageValid = 0;
  view().RefreshView();
}

void COVDoc::SetDrawSize(int radius) { drawSize = std::clamp(radius, 0, kMaxBrushRadius); }

void COVDoc::SetTileBlock(int width, int height) {
  blockWidth = std::clamp(width, 1, kMaxTileBlock);
  blockHeight = std::clamp(height, 1, kMaxTileBlock);
}

void COVDoc::SetTerrainPage(int page) {
  terrainPage = ov::ClampPalettePage(page);
  drawBar().ShowDrawBarPage(terrainPage);
}

void COVDoc::PreviousTerrainPage() { SetTerrainPage(ov::PreviousPalettePage(terrainPage)); }

void COVDoc::NextTerrainPage() { SetTerrainPage(ov::NextPalettePage(terrainPage)); }

void COVDoc::SelectBrushTile(int tile) {
  if (!ValidTile(tile)) return;
  // Marking the tile turns the palette to its page; the page buttons must count
  // from the page that is shown.
  const int page = tile / (ov::kTerrainSlots / kTerrainPages);
  if (page != terrainPage) SetTerrainPage(page);
  drawBar().MarkDrawBarTile(tile);
  brushTile = tile;
}

// ---- Object and message dialogs -----------------------------------------------

ov::DrawDialogsUi::SquareObjectDialog COVDoc::SquareObjectDialogAt(int x, int y) {
  ov::DrawDialogsUi::SquareObjectDialog dialog;
  for (int i = 0; i < ov::kAmmoTypes; ++i) dialog.ammoTypeNames[i] = ammoTypeNames[i];
  // The list ends before the first empty slot.
  int count = 0;
  while (count < ov::kWeaponSlots && weapons[count].name.find("mpty") == std::string::npos) {
    dialog.weaponNames[count] = weapons[count].name;
    ++count;
  }
  dialog.weaponCount = count;

  Form& form = dialog.form;
  const int type = battlefield.ObjectType(x, y);
  if (type == CField::kNoObject) {
    form.choice = Form::kNoObject;
  } else if (type < CField::kArmor) {
    form.choice = Form::kAmmunition;
  } else if (type <= CField::kStealthBonus) {
    form.choice = Form::kArmor + (type - CField::kArmor);
  }
  if (type >= CField::kFirstAmmo && type < CField::kArmor)
    form.ammoType = type - CField::kFirstAmmo;
  else if (type <= CField::kStealthBonus)
    form.ammoType = 1;

  // The fields show what the square holds, even where it is outside their ranges, so
  // that "OK" on an untouched dialog stores the same bytes.
  const int slot = battlefield.StoredObjectWeapon(x, y);
  form.weapon = slot;
  if (slot >= count) dialog.outsideWeaponName = "Weapon #" + ov::NumberText(slot);

  const int amount = battlefield.ObjectAmount(x, y);
  form.ammoRounds = amount;
  form.toughness = amount;
  form.accuracy = amount;
  form.stealth = amount;
  form.weaponRounds = amount == 255 ? Form::kUnlimitedRounds : amount;
  return dialog;
}

void COVDoc::StoreSquareObject(int x, int y, const Form& form) {
  ov::EditCommand command(*this, "Edit Object");
  CField& f = battlefield;
  // A value the form leaves as the square holds it is not stored again: the setters'
  // limits would change a damaged byte the user never touched.
  auto setAmount = [&](int amount) {
    if (amount != f.ObjectAmount(x, y)) f.SetObjectAmount(x, y, amount);
  };
  switch (form.choice) {
    case Form::kNoObject:
      f.SetObjectType(x, y, CField::kNoObject);
      break;
    case Form::kAmmunition:
      // No type chosen counts as the first ammo type.
      f.SetObjectType(x, y, CField::kFirstAmmo + std::clamp(form.ammoType, 0, ov::kAmmoTypes - 1));
      setAmount(form.ammoRounds);
      break;
    case Form::kArmor:
      f.SetObjectType(x, y, CField::kArmor);
      setAmount(form.toughness);
      break;
    case Form::kWeapon:
      f.SetObjectType(x, y, CField::kWeapon);
      setAmount(form.weaponRounds == Form::kUnlimitedRounds ? 255 : form.weaponRounds);
      if (form.weapon != f.StoredObjectWeapon(x, y)) f.SetObjectWeapon(x, y, form.weapon);
      break;
    case Form::kAccuracy:
      f.SetObjectType(x, y, CField::kAccuracyBonus);
      setAmount(form.accuracy);
      break;
    case Form::kStealth:
      f.SetObjectType(x, y, CField::kStealthBonus);
      setAmount(form.stealth);
      break;
    default:
      break;
  }
}

void COVDoc::EditSquareObject(int x, int y) {
  if (!InField(*this, x, y)) return;
  ov::EditCommand command(*this, "Edit Object");
  if (auto form = drawDialogs().EditSquareObject(SquareObjectDialogAt(x, y)))
    StoreSquareObject(x, y, *form);
  RedrawSquare(*this, x, y);
}

void COVDoc::EditFieldMessage(int x, int y) {
  if (!InField(*this, x, y)) return;
  ov::EditCommand command(*this, "Edit Message");
  if (auto text = drawDialogs().EditFieldMessage(std::string(battlefield.Message(x, y)))) {
    if (text->size() > std::size_t(ov::DrawDialogsUi::kMaxFieldMessage))
      text->resize(ov::DrawDialogsUi::kMaxFieldMessage);
    battlefield.SetMessage(x, y, std::move(*text));
  }
  RedrawSquare(*this, x, y);
}
