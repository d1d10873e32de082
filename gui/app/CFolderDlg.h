#pragma once
// The working-folder dialog: which folder inside the game folder holds the
// scenario's customized files. The field takes any text.

#include <QDialog>
#include <QString>

class QLineEdit;

class CFolderDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CFolderDlg(const QString& folderName, QWidget* parent = nullptr);

  // The field's text as it stands (empty is allowed; the caller decides what it means).
  QString FolderName() const;

 private:
  QLineEdit* field_;
};
