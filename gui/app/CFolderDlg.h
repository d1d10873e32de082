#pragma once
// The working-folder dialog: which folder inside the game folder holds the
// scenario's customized files. The field takes any text the files can hold.

#include <QDialog>
#include <QString>

class QLineEdit;

class CFolderDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CFolderDlg(const QString& folderName, QWidget* parent = nullptr);

  // The field's text as it stands (empty is allowed; the caller decides what it means).
  QString FolderName() const;

  // "Accept": refuses characters a scenario file cannot store, staying open on the field.
  void accept() override;

 private:
  QLineEdit* field_;
};
