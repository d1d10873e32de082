#pragma once
// The message dialog of one battlefield square: the text each side is shown once, when
// one of its units enters the square. An empty text removes the message.

#include <QDialog>
#include <QString>

class QLineEdit;

class CFieldMessageDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CFieldMessageDlg(const QString& message, QWidget* parent = nullptr);

  QString Message() const;

  // Refuses a text longer than the square can hold; the dialog then stays open.
  void accept() override;

 private:
  QLineEdit* field_;
};
