#pragma once
// The about box "The Ostrovan": the program icon, the product lines and "OK".

#include <QDialog>

class CAboutDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CAboutDlg(QWidget* parent = nullptr);
};
