#pragma once
// The start-up measuring dialog: a captionless popup laid out like a 159 x 97
// dialog-unit template in an 8-point sans font. How large it comes out on this
// display gives the two display scale factors; it closes as soon as it is shown.

#include <QDialog>
#include <QFont>
#include <QSize>

class QFrame;

class CSplashDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CSplashDlg(QWidget* parent = nullptr);

  // The template's client size in pixels for `font` (ov::TemplateFont), converted from
  // dialog units with that font's metrics the way a dialog template is.
  static QSize TemplateClientSize(const QFont& font);

  // The client area measured when the dialog was shown (empty before).
  QSize MeasuredClientSize() const { return measured_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QFrame* client_;
  QSize measured_;
  bool measuredOnce_ = false;
};
