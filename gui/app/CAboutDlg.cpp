/*
 * Builds the fixed-size about box: icon on the left, text in the middle, and an OK button that
 * closes the dialog through QDialog::accept.
 */
#include "app/CAboutDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ProgramIcon.h"

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("aboutDialog"));
  setWindowTitle(QStringLiteral("The Ostrovan"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("icon"));
  icon->setPixmap(ov::ProgramIconPixmap(32));
  icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

  auto* lines = new QVBoxLayout;
  lines->setSpacing(8);
  lines->addWidget(new QLabel(QStringLiteral("Kestrava"), this));
  lines->addWidget(new QLabel(QStringLiteral("Ostrovan Module  v1.01"), this));
  lines->addStretch();

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("ok"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok);
  buttons->addStretch();

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 12, 12, 12);
  row->setSpacing(16);
  row->addWidget(icon);
  row->addLayout(lines, 1);
  row->addLayout(buttons);
  // The layout's own hint wins wherever it is larger than 320 by 90, so large fonts are not cut: a
  // hint of 280 by 110 gives a window of 320 by 110.
  setFixedSize(sizeHint().expandedTo(QSize(320, 90)));
}
