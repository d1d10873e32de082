#pragma once
// The untitled confirmation of Pick Army mode: one message and two buttons whose
// captions the caller gives ("Yes" accepts, "No" rejects).

#include <QDialog>
#include <QString>

class QPushButton;

class CConfirmDlg : public QDialog {
  Q_OBJECT
 public:
  CConfirmDlg(const QString& message, const QString& yes, const QString& no,
              QWidget* parent = nullptr);
};
