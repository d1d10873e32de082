#pragma once
// The second "Customize Units": one unit of the working army, one stance at a time, with
// its veteran information and the two resets to its template. It opens on the unit's first
// stance; "&Finished" writes the shown stance back as entered (no limits), and however the
// dialog ends the unit's own stance is restored. What the in-dialog actions stored (with
// the template editor's limits) stays even when the dialog is cancelled.

#include "editors/CUnitDlgBase.h"

class QCheckBox;

class CArmyUnitDlg : public CUnitDlgBase {
  Q_OBJECT
 public:
  // `doc` and `sets` must outlive the dialog; working-army slot `slot` must hold a unit.
  CArmyUnitDlg(COVDoc& doc, const CBitmapSets& sets, int slot, QWidget* parent = nullptr);

  int Slot() const { return CurrentSlot(); }
  ov::UnitDrawingState DrawingState() const override;

  // "&Finished" writes the shown stance back as entered.
  void accept() override;
  // However the dialog ends, the unit's own stance is restored; nothing else is stored.
  void done(int result) override;

 protected:
  CUnitStats& Record() override;
  void StoreRecord() override;
  void LoadRecord() override;
  void EstimateRecord() override;
  void WriteControls() override;

 private:
  CArmy& Unit() const;
  void Reset(bool all);

  int openingStance_;
  QLabel* templateNumber_ = nullptr;
  QLabel* veteranInfo_ = nullptr;
  QCheckBox* includeName_ = nullptr;
};
