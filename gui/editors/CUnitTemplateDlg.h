#pragma once
// "Customize Units" on the document's 50 unit templates: pages through them one stance at a
// time, edits every value of the shown stance, copies a template's stats from another slot,
// estimates the point worth and imports templates from a forces file. It works on the
// document's templates in place: every navigation stores the shown template and loads the
// next, and however the dialog closes the shown template is stored.

#include "editors/CUnitDlgBase.h"
#include "editors/EditorSlots.h"

class CUnitTemplateDlg : public CUnitDlgBase {
  Q_OBJECT
 public:
  // `doc` and `sets` must outlive the dialog. It opens on template `slot` (0..49).
  CUnitTemplateDlg(COVDoc& doc, const CBitmapSets& sets, int slot, QWidget* parent = nullptr);

 protected:
  CUnitStats& Record() override;
  void StoreRecord() override;
  void LoadRecord() override;
  void EstimateRecord() override;
  void WriteControls() override;
  bool CopyRecordFrom(int source) override;
  bool ImportRecords() override;

 private:
  int typedSlot_ = 0;
  QLineEdit* northEastX_ = nullptr;
  QLineEdit* northEastY_ = nullptr;
  QLineEdit* copySourceField_ = nullptr;
};
