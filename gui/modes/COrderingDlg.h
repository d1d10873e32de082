#pragma once
// "Ordering": the army position the next change-order click fills ("Start with Force").

#include <QDialog>

class QLineEdit;

class COrderingDlg : public QDialog {
  Q_OBJECT
 public:
  explicit COrderingDlg(int start, QWidget* parent = nullptr);

  // The number "OK" read; before that, the opening one.
  int Result() const { return start_; }

  // 1..100 with the standard range message; a failure keeps the dialog open.
  void accept() override;

 private:
  int start_;
  QLineEdit* field_;
};
