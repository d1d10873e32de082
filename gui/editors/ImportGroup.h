#pragma once
// The import group of the record editors: "Import <Kind> From Another File", with
// "Import <Kind> in Slots" first "to" last, "Start From Slot" start "in file", and "Load".
// The dialog binds the three fields and runs the import when "Load" is pressed.

#include <QGroupBox>

#include "editors/EditorSlots.h"

class QLineEdit;
class QPushButton;

namespace ov {
class FieldBinder;
}

class ImportGroup : public QGroupBox {
  Q_OBJECT
 public:
  // `kind` as the labels name it: "Weapons", "Terrain".
  ImportGroup(const QString& kind, QWidget* parent = nullptr);

  // Binds the three fields to `fields`, each checked against 0..lastSlot.
  void Bind(ov::FieldBinder& binder, ov::ImportFields& fields, int lastSlot);

  QLineEdit* FirstField() const { return first_; }
  QLineEdit* LastField() const { return last_; }
  QLineEdit* StartField() const { return start_; }
  QPushButton* LoadButton() const { return load_; }

 signals:
  void loadPressed();

 private:
  QLineEdit* first_ = nullptr;
  QLineEdit* last_ = nullptr;
  QLineEdit* start_ = nullptr;
  QPushButton* load_ = nullptr;
};
