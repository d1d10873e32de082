#pragma once
// The Draw Battlefield panel. The defaults do nothing.

namespace ov {

class DrawBarUi {
 public:
  virtual ~DrawBarUi() = default;
  virtual void ShowDrawBar(bool visible) { (void)visible; }
  // The palette page 0..9 shown.
  virtual void ShowDrawBarPage(int page) { (void)page; }
  // The brush tile marked on the palette.
  virtual void MarkDrawBarTile(int tile) { (void)tile; }
};

}  // namespace ov
