#pragma once
// "Customize Units" on the document's 50 unit templates: pages through them one stance at a
// time, edits every value of the shown stance, copies a template's stats from another slot,
// estimates the point worth and imports templates from a forces file. It works on the
// document's templates in place: every navigation stores the shown template and loads the
// next, and however the dialog closes the shown template is stored.

#include "editors/CUnitDlgBase.h"
#include "editors/EditorSlots.h"

class ImportGroup;
class PagingRow;

class CUnitTemplateDlg : public CUnitDlgBase {
  Q_OBJECT
 public:
  // `doc` and `sets` must outlive the dialog. It opens on template `slot` (0..49).
  CUnitTemplateDlg(COVDoc& doc, const CBitmapSets& sets, int slot, QWidget* parent = nullptr);

  int CurrentSlot() const { return slot_; }

  // "&Finished": closes when every field passes its check.
  void accept() override;
  // However the dialog closes, the shown template is stored.
  void done(int result) override;

 protected:
  CUnitStats& Record() override;
  void StoreRecord() override;
  void LoadRecord() override;
  void EstimateRecord() override;
  void WriteControls() override;

 private:
  void Page(ov::PageStep step);
  void ApplyTypedSlot();
  void CopyFromUnit();
  void Import();

  int slot_ = 0;
  int typedSlot_ = 0;
  int copySource_ = 0;
  ov::ImportFields import_;
  PagingRow* paging_ = nullptr;
  QLineEdit* northEastX_ = nullptr;
  QLineEdit* northEastY_ = nullptr;
  QLineEdit* copySourceField_ = nullptr;
  ImportGroup* importGroup_ = nullptr;
};
