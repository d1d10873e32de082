#pragma once
// Redrawing the battlefield view. The defaults draw nothing.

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
};

}  // namespace ov
