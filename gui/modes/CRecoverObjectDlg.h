#pragma once
// The recover-object dialog of one square: which sides may pick the object up.

#include <QDialog>

class QCheckBox;

class CRecoverObjectDlg : public QDialog {
  Q_OBJECT
 public:
  // `sides`: 1 side A, 2 side B, 3 both, 0 neither; the boxes start checked as it says.
  explicit CRecoverObjectDlg(int sides, QWidget* parent = nullptr);

  // The sides the boxes say: 0 when neither is checked, which removes the object.
  int Sides() const;

 private:
  QCheckBox* sideA_;
  QCheckBox* sideB_;
};
