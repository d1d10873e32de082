/*
 * Edits two scores as text and stores them only when both have been read. The constructor copies
 * the opening points to points_ and into the fields; accept() reads the fields back, side A first.
 * Leaving the dialog by cancelling keeps the opening points.
 */
#include "modes/CVictoryPointsDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "common/FieldChecks.h"

CVictoryPointsDlg::CVictoryPointsDlg(const Points& points, QWidget* parent)
    : QDialog(parent), points_(points) {
  setObjectName(QStringLiteral("victoryPointsDialog"));
  setWindowTitle(QStringLiteral("Victory Points"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 14, 16, 12);
  layout->setSpacing(8);
  layout->addWidget(new QLabel(QStringLiteral("Victory Points for"), this));

  auto* grid = new QGridLayout;
  grid->setContentsMargins(12, 0, 0, 0);
  grid->setHorizontalSpacing(8);
  auto row = [&](int r, const char* label, const char* name, int value) {
    grid->addWidget(new QLabel(QString::fromLatin1(label), this), r, 0);
    auto* field = new QLineEdit(QString::number(value), this);
    field->setObjectName(QString::fromLatin1(name));
    field->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("000000")));
    field->setAlignment(Qt::AlignRight);
    grid->addWidget(field, r, 1);
    grid->addWidget(new QLabel(QStringLiteral("(0-250)"), this), r, 2);
    return field;
  };
  sideA_ = row(0, "Side A", "sideA", points.sideA);
  sideB_ = row(1, "Side B", "sideB", points.sideB);
  // The empty fourth column takes the spare width, so the others stay together at the left.
  grid->setColumnStretch(3, 1);
  layout->addLayout(grid);

  layout->addSpacing(4);
  layout->addLayout(ov::OkCancelButtons(this));

  sideA_->setFocus();
  sideA_->selectAll();
}

void CVictoryPointsDlg::accept() {
  // Reading into a copy keeps points_ from becoming a mix: with 100 and 300 typed, the second read
  // fails and the 100 is dropped too.
  Points p = points_;
  if (!ov::ReadIntField(sideA_, Points::kMin, Points::kMax, p.sideA)) return;
  if (!ov::ReadIntField(sideB_, Points::kMin, Points::kMax, p.sideB)) return;
  points_ = p;
  QDialog::accept();
}
