/*
 * Lays out three slot fields and a load button in a group box and hooks the fields to a dialog's
 * binder. The group holds no numbers itself: they live in the ImportFields passed to Bind, and a
 * click on the button is only passed on as a signal.
 */
#include "editors/ImportGroup.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "editors/EditorWidgets.h"
#include "editors/FieldBinder.h"

ImportGroup::ImportGroup(const QString& kind, QWidget* parent)
    : QGroupBox(QStringLiteral("Import %1 From Another File").arg(kind), parent) {
  setObjectName(QStringLiteral("importGroup"));
  first_ = ov::NumberField("importFirst", 4, this);
  last_ = ov::NumberField("importLast", 4, this);
  start_ = ov::NumberField("importStart", 4, this);
  load_ = ov::EditorButton(QStringLiteral("Load"), "importLoad", this);
  connect(load_, &QPushButton::clicked, this, &ImportGroup::loadPressed);

  auto* grid = new QGridLayout(this);
  grid->setHorizontalSpacing(6);
  grid->addWidget(ov::EditorLabel(QStringLiteral("Import %1 in Slots").arg(kind), this), 0, 0);
  grid->addWidget(first_, 0, 1);
  grid->addWidget(ov::EditorLabel(QStringLiteral("to"), this), 0, 2);
  grid->addWidget(last_, 0, 3);
  grid->addWidget(ov::EditorLabel(QStringLiteral("Start From Slot"), this), 1, 0);
  grid->addWidget(start_, 1, 1);
  grid->addWidget(ov::EditorLabel(QStringLiteral("in file"), this), 1, 2, 1, 2);
  grid->addWidget(load_, 0, 4, 2, 1, Qt::AlignVCenter);
  // Column 5 is empty and takes all spare width, which keeps the fields next to their labels when
  // the dialog grows.
  grid->setColumnStretch(5, 1);
}

// `fields` is bound by address and must outlive the binder's use of it. Each field is checked on
// its own, so with lastSlot 199 every number from 0 to 199 passes, whatever the other two hold.
void ImportGroup::Bind(ov::FieldBinder& binder, ov::ImportFields& fields, int lastSlot) {
  binder.Int(first_, &fields.first, 0, lastSlot);
  binder.Int(last_, &fields.last, 0, lastSlot);
  binder.Int(start_, &fields.start, 0, lastSlot);
}
