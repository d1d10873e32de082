#pragma once
// What the record editors share: a document slot shown in the controls, paged through with a
// paging row or a typed slot, copied from another slot, set to its defaults, imported from
// another file, and stored however the dialog closes. Each editor makes its own controls and
// says how its record is loaded, stored, copied, defaulted and imported; this class runs
// the steps in the same order for all of them.

#include <QDialog>
#include <QString>

#include "editors/EditorSlots.h"
#include "editors/EditorWidgets.h"
#include "editors/FieldBinder.h"

class CBitmapSets;
class COVDoc;
class ImportGroup;
class PagingRow;
class QBoxLayout;
class QHBoxLayout;
class QLayout;
class QPushButton;

class CRecordEditorDlg : public QDialog {
  Q_OBJECT
 public:
  int CurrentSlot() const { return slot_; }

  // "Finished": closes only when every field passes its check.
  void accept() override;
  // However the dialog closes, the shown record is stored from the values.
  void done(int result) override;

 protected:
  // `doc` and `sets` must outlive the dialog; it opens on `slot` of 0..lastSlot.
  CRecordEditorDlg(COVDoc& doc, const CBitmapSets& sets, int slot, int lastSlot, QWidget* parent);

  // The shown record: into the values, back into the document, the values into the
  // controls, and what is drawn of it repainted.
  virtual void LoadRecord() = 0;
  virtual void StoreRecord() = 0;
  virtual void WriteControls() = 0;
  virtual void RepaintRecord() = 0;
  // Slot `source`'s stats onto the shown record; false when the copy was refused.
  virtual bool CopyRecordFrom(int /*source*/) { return false; }
  // The shown record (or every one) back to its defaults.
  virtual void DefaultRecords(bool /*all*/) {}
  // The range `import_` names from another file; false when nothing was imported.
  virtual bool ImportRecords() { return false; }

  // Reads every bound control; false, with the message shown, when one fails its check.
  bool ReadControls(const QWidget* skip = nullptr) { return binder_.Read(skip); }
  // The record into the values, shown, and repainted.
  void LoadAndShow();

  // An operation: runs unless another is running (a check's message box takes the focus
  // from a field, which must not start a second operation).
  template <class F>
  void Act(F&& operation) {
    guard_.Run(std::forward<F>(operation));
  }

  // The dialog's margin before the display scale factors.
  static constexpr int kMargin = 10;
  // The dialog's layout: `head` across the top, and under it the row of columns returned.
  QHBoxLayout* AddHeadAndBody(QLayout* head);
  // The paging row pages through the slots, and the number typed in its field selects a
  // slot when the field is left.
  void ConnectPaging(PagingRow* row);
  // "Load" in the import group imports; the dialog binds the group's fields to `import_`
  // where they stand in its reading order.
  void ConnectImport(ImportGroup* group);
  // The button copies the slot in `copySource_` onto the shown record.
  void ConnectCopyFrom(QPushButton* button);
  // "Set to Default", "Set ALL to Default" and the finished button at the end of `column`.
  void AddDefaultAndFinishedButtons(QBoxLayout* column, const QString& finishedText);

  COVDoc& doc_;
  const CBitmapSets& sets_;
  int slot_;
  const int lastSlot_;
  int copySource_ = 0;
  ov::ImportFields import_;
  ov::FieldBinder binder_;
  ov::OperationGuard guard_;
  PagingRow* paging_ = nullptr;
  ImportGroup* importGroup_ = nullptr;

 private:
  void Page(ov::PageStep step);
  void ApplyTypedSlot();
  void CopyFrom();
  void SetToDefault(bool all);
  void Import();
};
