#pragma once
// One of the two fixed sound file name lists ("Game Sound Files", "Weapon Sound
// Files"): two framed columns of labels and file names, and one button that closes it.

#include <QDialog>

namespace ov {
struct SoundFileList;
}

class CSoundFilesDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CSoundFilesDlg(const ov::SoundFileList& list, QWidget* parent = nullptr);
};
