/*
 * Lays out one ov::SoundFileList as plain labels in a dialog of fixed size. The list is read only
 * while the dialog is being built and its texts are copied, so it need not outlive the
 * constructor.
 */
#include "app/CSoundFilesDlg.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <span>

#include "files/SoundNames.h"

namespace {

// The length comes from the view, so the text needs no closing null; each byte becomes one
// character.
QString Latin(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QFrame* Column(std::span<const ov::SoundFileName> rows, QWidget* parent) {
  auto* frame = new QFrame(parent);
  frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
  auto* grid = new QGridLayout(frame);
  grid->setContentsMargins(10, 8, 10, 8);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(4);
  int row = 0;
  for (const ov::SoundFileName& entry : rows) {
    auto* label = new QLabel(Latin(entry.label), frame);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(label, row, 0);
    auto* file = new QLabel(Latin(entry.file), frame);
    file->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(file, row, 1);
    ++row;
  }
  // Here row is one past the last entry. With 5 entries in rows 0 to 4, the empty row 5 takes all
  // spare height, so the shorter of two columns keeps its rows together at the top.
  grid->setRowStretch(row, 1);
  return frame;
}

}  // namespace

CSoundFilesDlg::CSoundFilesDlg(const ov::SoundFileList& list, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("soundFilesDialog"));
  setWindowTitle(Latin(list.title));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  auto* columns = new QHBoxLayout;
  columns->setSpacing(12);
  columns->addWidget(Column(list.left, this));
  columns->addWidget(Column(list.right, this));

  auto* close = new QPushButton(Latin(list.buttonText), this);
  close->setObjectName(QStringLiteral("close"));
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(close);
  buttons->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 12, 12, 12);
  layout->addLayout(columns, 1);
  layout->addSpacing(6);
  layout->addLayout(buttons);
  // Must come last, as the size hint depends on the finished layout.
  setFixedSize(sizeHint());
}
