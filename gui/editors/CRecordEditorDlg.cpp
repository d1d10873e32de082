/*
 * Runs the editing cycle of a record editor: LoadRecord takes the slot into the values,
 * WriteControls shows them, ReadControls takes them back and StoreRecord puts them into the
 * document. The operations differ in which of these steps they run, and so in whether typing is
 * kept or replaced. They go through guard_, so one cannot start inside another.
 */
#include "editors/CRecordEditorDlg.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/DisplayScale.h"
#include "editors/ImportGroup.h"
#include "editors/PagingRow.h"

// The slot is taken unchecked. A derived class calls LoadAndShow itself once its controls exist,
// because its overrides cannot be reached from here.
CRecordEditorDlg::CRecordEditorDlg(COVDoc& doc, const CBitmapSets& sets, int slot, int lastSlot,
                                   QWidget* parent)
    : QDialog(parent),
      doc_(doc),
      sets_(sets),
      slot_(slot),
      lastSlot_(lastSlot),
      import_(ov::DefaultImportFields(lastSlot)) {
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

void CRecordEditorDlg::LoadAndShow() {
  LoadRecord();
  WriteControls();
  RepaintRecord();
}

QHBoxLayout* CRecordEditorDlg::AddHeadAndBody(QLayout* head) {
  using ov::DisplayScale;
  // This becomes the dialog's own layout, so the method may run once per dialog. It takes over
  // `head` and the returned row.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(DisplayScale::X(kMargin), DisplayScale::Y(kMargin),
                             DisplayScale::X(kMargin), DisplayScale::Y(kMargin));
  layout->setSpacing(8);
  layout->addLayout(head);
  auto* body = new QHBoxLayout;
  body->setSpacing(18);
  layout->addLayout(body);
  return body;
}

void CRecordEditorDlg::ConnectPaging(PagingRow* row) {
  paging_ = row;
  connect(row, &PagingRow::paged, this, [this](ov::PageStep step) { Act([&] { Page(step); }); });
  ov::WhenFocusLeaves(row->Field(), [this] { Act([&] { ApplyTypedSlot(); }); });
}

void CRecordEditorDlg::ConnectImport(ImportGroup* group) {
  importGroup_ = group;
  connect(group, &ImportGroup::loadPressed, this, [this] { Act([&] { Import(); }); });
}

void CRecordEditorDlg::ConnectCopyFrom(QPushButton* button) {
  connect(button, &QPushButton::clicked, this, [this] { Act([&] { CopyFrom(); }); });
}

void CRecordEditorDlg::AddDefaultAndFinishedButtons(QBoxLayout* column,
                                                    const QString& finishedText) {
  ov::AddDefaultAndFinishedButtons(column, this, guard_, finishedText,
                                   [this](bool all) { SetToDefault(all); });
}

// ---- Operations ---------------------------------------------------------------------------

void CRecordEditorDlg::Page(ov::PageStep step) {
  const std::optional<int> target = ov::PageTarget(slot_, step, lastSlot_);
  if (!target) return;  // "<" on the first slot, ">" on the last: nothing at all
  if (!ReadControls()) return;
  // Stored before slot_ moves, or the shown values would land in the target slot.
  StoreRecord();
  slot_ = *target;
  LoadAndShow();
}

void CRecordEditorDlg::ApplyTypedSlot() {
  QLineEdit* field = paging_->Field();
  const QString typed = field->text();
  // The paging field is skipped because its text names the slot to go to, not a value of the shown
  // record.
  if (!ReadControls(field)) return;
  StoreRecord();
  // Text that names no slot leaves slot_ as it was, and the reload then puts the current number
  // back in the field.
  slot_ = ov::SlotTypedInto(field, typed, lastSlot_).value_or(slot_);
  LoadAndShow();
}

void CRecordEditorDlg::CopyFrom() {
  if (!ReadControls()) return;
  // What was typed in the shown record since its last store is replaced by the copy.
  if (CopyRecordFrom(copySource_)) LoadAndShow();
}

// The controls are not read first, so a field with a bad entry cannot block the reset; the reload
// overwrites it.
void CRecordEditorDlg::SetToDefault(bool all) {
  DefaultRecords(all);
  LoadAndShow();
}

void CRecordEditorDlg::Import() {
  if (!ReadControls()) return;
  // When nothing was imported, the values just read stay and are shown again. The import fields go
  // back to their defaults either way.
  if (ImportRecords()) LoadRecord();
  import_ = ov::DefaultImportFields(lastSlot_);
  WriteControls();
  RepaintRecord();
}

void CRecordEditorDlg::accept() {
  if (guard_.Busy() || !ReadControls()) return;
  // Nothing is stored here: QDialog::accept calls done(), which stores the values just read.
  QDialog::accept();
}

void CRecordEditorDlg::done(int result) {
  // Focus changes while the window goes away start no operation.
  guard_.Stop();
  // After a cancel the controls have not been read again, so the values are stored as they stand.
  StoreRecord();
  QDialog::done(result);
}
