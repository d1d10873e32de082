#pragma once
// The victory-points dialog of one square: what each side scores there.

#include <QDialog>

#include "platform/EndingDialogsUi.h"

class QLineEdit;

class CVictoryPointsDlg : public QDialog {
  Q_OBJECT
 public:
  using Points = ov::EndingDialogsUi::VictoryPoints;

  explicit CVictoryPointsDlg(const Points& points, QWidget* parent = nullptr);

  // The points "OK" read; before that, the opening ones.
  const Points& Result() const { return points_; }

  // Both 0..250; a failure keeps the dialog open on that field.
  void accept() override;

 private:
  Points points_;
  QLineEdit* sideA_;
  QLineEdit* sideB_;
};
