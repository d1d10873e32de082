#pragma once
// "Army Name": the working army's name, at most 20 characters.

#include <QDialog>
#include <QString>

class QLineEdit;

class CArmyNameDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CArmyNameDlg(const QString& name, QWidget* parent = nullptr);

  QString Name() const;

  // At most 20 characters with the standard message; a failure keeps the dialog open.
  void accept() override;

 private:
  QLineEdit* field_;
};
