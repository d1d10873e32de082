#pragma once
// The battlefield size dialog: width and height in squares.

#include <QDialog>

#include "platform/DrawDialogsUi.h"

class QLineEdit;

class CFieldSizeDlg : public QDialog {
  Q_OBJECT
 public:
  using Size = ov::DrawDialogsUi::FieldSize;

  explicit CFieldSizeDlg(const Size& size, QWidget* parent = nullptr);

  // The size "OK" read; before that, the opening one.
  const Size& Result() const { return size_; }

  // Width 20..80 and height 10..80; a failure keeps the dialog open on that field.
  void accept() override;

 private:
  Size size_;
  QLineEdit* width_;
  QLineEdit* height_;
};
