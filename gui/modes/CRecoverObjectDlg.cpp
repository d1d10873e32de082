/*
 * Turns a two-bit mask of sides into two check boxes and back. Sides() reads the boxes as they
 * stand, whether or not the dialog was accepted, so the caller has to check the dialog's result.
 */
#include "modes/CRecoverObjectDlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/FieldChecks.h"

CRecoverObjectDlg::CRecoverObjectDlg(int sides, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("recoverObjectDialog"));
  setWindowTitle(QStringLiteral("Recover Object"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 14, 16, 12);
  layout->setSpacing(8);
  layout->addWidget(
      new QLabel(QStringLiteral("Which side can  pick up this Recover Object?"), this));

  auto box = [this](const char* text, const char* name, bool checked) {
    auto* b = new QCheckBox(QString::fromLatin1(text), this);
    b->setObjectName(QString::fromLatin1(name));
    b->setChecked(checked);
    return b;
  };
  // Bit 1 is side A and bit 2 is side B, so 3 checks both. Other bits are ignored and lost: 6
  // checks only side B and comes back as 2.
  sideA_ = box("Side A", "sideA", sides & 1);
  sideB_ = box("Side B", "sideB", sides & 2);
  auto* boxes = new QHBoxLayout;
  boxes->addStretch();
  boxes->addWidget(sideA_);
  boxes->addSpacing(16);
  boxes->addWidget(sideB_);
  boxes->addStretch();
  layout->addLayout(boxes);

  layout->addSpacing(4);
  layout->addLayout(ov::OkCancelButtons(this));
}

int CRecoverObjectDlg::Sides() const {
  return (sideA_->isChecked() ? 1 : 0) | (sideB_->isChecked() ? 2 : 0);
}
