#include "editors/CUnitTemplateDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "common/DisplayScale.h"
#include "editors/ImportGroup.h"
#include "editors/PagingRow.h"
#include "model/COVDoc.h"

CUnitTemplateDlg::CUnitTemplateDlg(COVDoc& doc, const CBitmapSets& sets, int slot, QWidget* parent)
    : CUnitDlgBase(Kind::kTemplate, doc, sets, parent),
      slot_(std::clamp(slot, 0, ov::kLastTemplateSlot)),
      import_{0, 0, 0} {
  setObjectName(QStringLiteral("unitTemplateDialog"));

  auto* indexLabel = new QLabel(QStringLiteral("Unit Index"), this);
  Place(indexLabel, 8, 10, 56, 20);
  paging_ = new PagingRow("unitIndex", this);
  Place(paging_, 64, 7, 324, 26);
  connect(paging_, &PagingRow::paged, this,
          [this](ov::PageStep step) { Act([&] { Page(step); }); });
  ov::WhenFocusLeaves(paging_->Field(), [this] { Act([&] { ApplyTypedSlot(); }); });
  // Enter moves to the next template.
  QPushButton* next = paging_->Button(ov::PageStep::kForward1);
  next->setAutoDefault(true);
  next->setDefault(true);

  auto* northEast = new QLabel(QStringLiteral("Facing North East"), this);
  northEast->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Place(northEast, 470, 63, kFieldX - 475, 20);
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
  connect(copy, &QPushButton::clicked, this, [this] { Act([&] { CopyFromUnit(); }); });

  importGroup_ = new ImportGroup(QStringLiteral("Units"), this);
  Place(importGroup_, 405, 576, kButtonX + kButtonWidth - 405, 86);
  connect(importGroup_, &ImportGroup::loadPressed, this, [this] { Act([&] { Import(); }); });

  BuildSharedControls();
  binder_.Int(paging_->Field(), &typedSlot_, 0, ov::kLastTemplateSlot);
  binder_.Int(copySourceField_, &copySource_, 0, ov::kLastTemplateSlot);
  importGroup_->Bind(binder_, import_, ov::kLastTemplateSlot);

  FitCaptionsAndSize(668);
  LoadAndShow();
}

CUnitStats& CUnitTemplateDlg::Record() { return doc_.unitTemplates[size_t(slot_)]; }

void CUnitTemplateDlg::StoreRecord() {
  ov::StoreUnitFields(doc_.unitTemplates[size_t(slot_)], values_);
}

void CUnitTemplateDlg::LoadRecord() {
  values_ = ov::LoadUnitFields(doc_.unitTemplates[size_t(slot_)], values_.weaponSlot);
  typedSlot_ = slot_;
}

void CUnitTemplateDlg::EstimateRecord() {
  ov::EstimateIntoFields(doc_.unitTemplates[size_t(slot_)], values_, doc_.weapons);
}

void CUnitTemplateDlg::WriteControls() {
  CUnitDlgBase::WriteControls();
  const CPoint ne = ov::NorthEastPosition(values_);
  northEastX_->setText(QString::number(ne.x));
  northEastY_->setText(QString::number(ne.y));
}

// ---- Template navigation, copy and import --------------------------------------------------

void CUnitTemplateDlg::Page(ov::PageStep step) {
  const std::optional<int> target = ov::PageTarget(slot_, step, ov::kLastTemplateSlot);
  if (!target) return;  // "<" on the first template, ">" on the last: nothing at all
  if (!ReadControls()) return;
  StoreRecord();
  slot_ = *target;
  LoadAndShow();
}

void CUnitTemplateDlg::ApplyTypedSlot() {
  QLineEdit* field = paging_->Field();
  const QString typed = field->text();
  if (!ReadControls(field)) return;
  StoreRecord();
  slot_ = ov::SlotTypedInto(field, typed, ov::kLastTemplateSlot).value_or(slot_);
  LoadAndShow();
}

void CUnitTemplateDlg::CopyFromUnit() {
  if (!ReadControls()) return;
  // What was typed in the shown template since its last store is replaced by the copy.
  if (ov::CopyTemplateStats(doc_.unitTemplates, copySource_, slot_)) LoadAndShow();
}

void CUnitTemplateDlg::Import() {
  if (!ReadControls()) return;
  if (ov::ImportUnitTemplates(doc_, import_)) LoadRecord();
  import_ = ov::DefaultImportFields(ov::kLastTemplateSlot);
  WriteControls();
  RepaintDrawings();
}

void CUnitTemplateDlg::accept() {
  if (guard_.Busy() || !ReadControls()) return;
  QDialog::accept();
}

void CUnitTemplateDlg::done(int result) {
  // Focus changes while the window goes away start no action.
  guard_.Stop();
  StoreRecord();
  QDialog::done(result);
}
