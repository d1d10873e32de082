/*
 * Edits the document's unit templates, with slot_ naming the one shown. The constructor adds the
 * paging, copy, import and north-east controls to those of the base class, binds them and loads
 * the first record. LoadRecord and StoreRecord then carry values between the record and values_,
 * while the binder and WriteControls carry them between values_ and the controls. The record
 * functions index the template array by slot_, which must therefore stay within
 * 0..ov::kLastTemplateSlot.
 */
#include "editors/CUnitTemplateDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "common/DisplayScale.h"
#include "editors/ImportGroup.h"
#include "editors/PagingRow.h"
#include "model/COVDoc.h"

// A slot outside the range opens the nearest template: -1 opens template 0.
CUnitTemplateDlg::CUnitTemplateDlg(COVDoc& doc, const CBitmapSets& sets, int slot, QWidget* parent)
    : CUnitDlgBase(Kind::kTemplate, doc, sets, std::clamp(slot, 0, ov::kLastTemplateSlot),
                   ov::kLastTemplateSlot, parent) {
  setObjectName(QStringLiteral("unitTemplateDialog"));
  // The import range opens empty here, not on the whole range as in the other editors.
  import_ = {0, 0, 0};

  auto* indexLabel = new QLabel(QStringLiteral("Unit Index"), this);
  Place(indexLabel, 8, 10, 56, 20);
  ConnectPaging(new PagingRow("unitIndex", this));
  Place(paging_, 64, 7, 324, 26);
  // Enter moves to the next template.
  QPushButton* next = paging_->Button(ov::PageStep::kForward1);
  next->setAutoDefault(true);
  next->setDefault(true);

  auto* northEast = new QLabel(QStringLiteral("Facing North East"), this);
  northEast->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Place(northEast, 470, 63, kFieldX - 475, 20);
  // These two fields only display. They are not bound; WriteControls fills them, and lifting their
  // width limits lets Place decide the width.
  for (QLineEdit** f : {&northEastX_, &northEastY_}) {
    *f = ov::NumberField(f == &northEastX_ ? "northEastX" : "northEastY", 4, this);
    (*f)->setReadOnly(true);
    (*f)->setMinimumWidth(0);
    (*f)->setMaximumWidth(QWIDGETSIZE_MAX);
    (*f)->setFocusPolicy(Qt::NoFocus);
  }
  Place(northEastX_, kFieldX, 63, 40, 20);
  Place(northEastY_, kFieldX + 44, 63, 40, 20);

  auto* copy = ov::EditorButton(QStringLiteral("Copy These Stats from Unit"), "copyFrom", this);
  Place(copy, kButtonX, 476, kButtonWidth - 30, 22);
  copySourceField_ = ov::NumberField("copySource", 3, this);
  copySourceField_->setMinimumWidth(0);
  copySourceField_->setMaximumWidth(QWIDGETSIZE_MAX);
  Place(copySourceField_, kButtonX + kButtonWidth - 26, 477, 26, 20);
  ConnectCopyFrom(copy);

  ConnectImport(new ImportGroup(QStringLiteral("Units"), this));
  Place(importGroup_, 405, 576, kButtonX + kButtonWidth - 405, 86);

  BuildSharedControls();
  binder_.Int(paging_->Field(), &typedSlot_, 0, ov::kLastTemplateSlot);
  binder_.Int(copySourceField_, &copySource_, 0, ov::kLastTemplateSlot);
  importGroup_->Bind(binder_, import_, ov::kLastTemplateSlot);

  // Comes after the last Place, because it measures every control.
  FitCaptionsAndSize(668);
  // Loading waits for this constructor's body because virtual calls made while the base class is
  // being constructed would not reach the overrides below.
  LoadAndShow();
}

CUnitStats& CUnitTemplateDlg::Record() { return doc_.unitTemplates[size_t(slot_)]; }

void CUnitTemplateDlg::StoreRecord() {
  ov::StoreUnitFields(doc_.unitTemplates[size_t(slot_)], values_);
}

void CUnitTemplateDlg::LoadRecord() {
  // The weapon slot on show is read from the old values before the assignment replaces them.
  values_ = ov::LoadUnitFields(doc_.unitTemplates[size_t(slot_)], values_.weaponSlot);
  // The paging field is bound to typedSlot_, so this makes it show the loaded slot.
  typedSlot_ = slot_;
}

void CUnitTemplateDlg::EstimateRecord() {
  ov::EstimateIntoFields(doc_.unitTemplates[size_t(slot_)], values_, doc_.weapons);
}

void CUnitTemplateDlg::WriteControls() {
  CUnitDlgBase::WriteControls();
  // Worked out from values_ on each write, as no binding covers the two fields.
  const CPoint ne = ov::NorthEastPosition(values_);
  northEastX_->setText(QString::number(ne.x));
  northEastY_->setText(QString::number(ne.y));
}

// ---- Copy and import ---------------------------------------------------------------------

bool CUnitTemplateDlg::CopyRecordFrom(int source) {
  return ov::CopyTemplateStats(doc_.unitTemplates, source, slot_);
}

bool CUnitTemplateDlg::ImportRecords() { return ov::ImportUnitTemplates(doc_, import_); }
