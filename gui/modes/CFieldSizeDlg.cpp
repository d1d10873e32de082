/*
 * Asks for the battlefield's width and height and gives back a new size only when both pass their
 * range checks. The constructor fills the fields from the opening size, accept reads them, and
 * Result returns size_.
 */
#include "modes/CFieldSizeDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/FieldChecks.h"

CFieldSizeDlg::CFieldSizeDlg(const Size& size, QWidget* parent) : QDialog(parent), size_(size) {
  setObjectName(QStringLiteral("fieldSizeDialog"));
  setWindowTitle(QStringLiteral("Battlefield Size"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 14, 16, 12);
  layout->setSpacing(8);
  auto* text = new QLabel(QStringLiteral("Battlefield size (20x20 - 80x80)"), this);
  text->setAlignment(Qt::AlignCenter);
  layout->addWidget(text);

  auto number = [this](const char* name, int value) {
    auto* field = new QLineEdit(QString::number(value), this);
    field->setObjectName(QString::fromLatin1(name));
    // Measured in the dialog's own font, so the fields grow with it.
    field->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("000000")));
    field->setAlignment(Qt::AlignRight);
    return field;
  };
  width_ = number("fieldWidth", size.width);
  height_ = number("fieldHeight", size.height);
  auto* fields = new QHBoxLayout;
  fields->addStretch();
  fields->addWidget(width_);
  fields->addWidget(new QLabel(QStringLiteral("X"), this));
  fields->addWidget(height_);
  fields->addStretch();
  layout->addLayout(fields);

  QHBoxLayout* buttons = ov::OkCancelButtons(this);
  layout->addSpacing(4);
  layout->addLayout(buttons);

  width_->setFocus();
  width_->selectAll();
}

void CFieldSizeDlg::accept() {
  // Both readings go into a copy. If the width is good and the height is not, size_ keeps both old
  // values, and a later Cancel leaves Result at the opening size.
  Size s = size_;
  // The label says 20x20, but a battlefield may be as low as 10 squares.
  if (!ov::ReadIntField(width_, Size::kMinWidth, Size::kMaxWidth, s.width)) return;
  // Reached only with a valid width, so one field at a time is refused.
  if (!ov::ReadIntField(height_, Size::kMinHeight, Size::kMaxHeight, s.height)) return;
  size_ = s;
  QDialog::accept();
}
