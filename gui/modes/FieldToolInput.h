#pragma once
// Draw Battlefield mode's mouse input while a battlefield tool is chosen or a paste floats:
// a drag selects or spans the rectangle to fill, a click fills an area or drops the paste,
// a right click drops a floating paste unplaced. Otherwise every event goes to the panel's
// tools (`panelInput`).

#include <functional>
#include <optional>
#include <string>

#include "model/CArchive.h"
#include "modes/FieldBlock.h"
#include "modes/ModeInputHandler.h"

namespace ov {

class FieldToolInput : public ModeInputHandler {
 public:
  // `doc` and `panelInput` must outlive the handler.
  FieldToolInput(COVDoc& doc, FieldInputHandler& panelInput);

  void LeftClick(int px, int py) override;
  void RightClick(int px, int py) override;
  void Drag(int px, int py, int dragButton) override;
  void Release(int px, int py) override;
  // While selecting, spanning or pasting, the status text is the rectangle's corner and size.
  std::optional<std::string> Hover(int px, int py) override;

  // The rectangle a Fill Rectangle drag spans now; empty when none.
  SquareRect FillPreview() const { return fillPreview_; }
  // Where a floating paste would be dropped: its top-left square.
  CPoint PasteSquare() const { return pasteSquare_; }
  void SetPasteSquare(CPoint square) { pasteSquare_ = square; }

  // Runs after every event that may have changed what the tools show.
  void SetChanged(std::function<void()> changed) { changed_ = std::move(changed); }

 private:
  // The square of field pixel (px, py), kept to the battlefield in use.
  CPoint SquareAt(int px, int py);
  bool InBattlefield(int px, int py);
  void Changed() {
    if (changed_) changed_();
  }

  FieldInputHandler& panelInput_;
  std::optional<CPoint> anchor_;
  SquareRect fillPreview_;
  CPoint pasteSquare_{0, 0};
  std::function<void()> changed_;
};

}  // namespace ov
