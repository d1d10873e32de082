#pragma once
// Redrawing the battlefield view. The defaults draw nothing.

#include <string>

namespace ov {

class ViewUi {
 public:
  virtual ~ViewUi() = default;
  // The whole view is stale and is painted again.
  virtual void UpdateAllViews() {}
  // Squares (x, y, w, h in squares) changed in the field image and are copied to the screen.
  virtual void RedrawSquares(int x, int y, int w, int h) { (void)x, (void)y, (void)w, (void)h; }
  // Recompute the scroll extent and repaint (after a size or zoom change).
  virtual void RefreshView() {}
  // The portal marks of square (x, y), drawn into the field image and onto the screen.
  virtual void DrawPortalMarker(int x, int y) { (void)x, (void)y; }
  // Army slot 0-249 of the working army drawn on the battlefield with its stance marks,
  // into the field image and onto the screen.
  virtual void DrawPlacedUnit(int slot) { (void)slot; }
  // Pick Army's roster slot 0-124 drawn again (an empty slot as a white cell), and a label
  // written into a slot's strip (an empty text leaves the strip bare).
  virtual void DrawRosterSlot(int slot) { (void)slot; }
  virtual void DrawRosterCaption(int slot, const std::string& text) { (void)slot, (void)text; }
};

}  // namespace ov
