#pragma once
// The story dialog: a captionless popup with a sunken edge showing the scenario's story in
// a fixed-width font, lines as in the file, each cut at the right edge of the text (about
// 55 characters), and "OK".

#include <QDialog>
#include <QFont>
#include <QString>

class QLabel;

class CStoryDlg : public QDialog {
  Q_OBJECT
 public:
  // `story` is the text to show, already decoded.
  explicit CStoryDlg(const QString& story, QWidget* parent = nullptr);

  // The template's fixed-width font: "Courier" at 8 points, or the system's fixed font
  // where that is not fixed-width.
  static QFont StoryFont();

  // The story as the text control shows it: Windows and old Mac line ends become one
  // line break each.
  QString StoryText() const;
  QLabel* TextControl() const { return text_; }

 private:
  QLabel* text_;
};
