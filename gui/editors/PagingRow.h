#pragma once
// A slot field with its paging buttons around it: "<< |", "<<", "<", the field, "E", ">",
// ">>", "| >>". The buttons only say which step was asked for; the dialog runs it. "E" has
// no action of its own: clicking it takes the focus from the field, which applies the
// number typed there.

#include <QWidget>
#include <array>

#include "editors/EditorSlots.h"

class QLineEdit;
class QPushButton;

class PagingRow : public QWidget {
  Q_OBJECT
 public:
  // Object names start with `name`: "<name>Field", "<name>Enter", "<name>Back100" ...
  explicit PagingRow(const char* name, QWidget* parent = nullptr);

  QLineEdit* Field() const { return field_; }
  QPushButton* EnterButton() const { return enter_; }
  QPushButton* Button(ov::PageStep step) const { return buttons_[size_t(step)]; }

 signals:
  void paged(ov::PageStep step);

 private:
  QLineEdit* field_ = nullptr;
  QPushButton* enter_ = nullptr;
  std::array<QPushButton*, 6> buttons_{};
};
