#include "modes/CStoryDlg.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The template, in dialog units: the whole dialog, the group frame, the story's text
// control and the "OK" button.
constexpr int kWidth = 240, kHeight = 228;
const QRect kGroup(4, 2, 232, 199);
const QRect kText(9, 11, 221, 184);
const QRect kOk(95, 207, 50, 14);

// Dialog units to pixels for a font: a horizontal unit is a quarter of its average
// character width, a vertical one an eighth of its height.
QRect ToPixels(const QRect& units, const QFontMetrics& m) {
  auto px = [](int u, int base, int div) { return (u * base + div / 2) / div; };
  const int cw = m.averageCharWidth(), ch = m.height();
  const int left = px(units.left(), cw, 4), top = px(units.top(), ch, 8);
  return QRect(left, top, px(units.left() + units.width(), cw, 4) - left,
               px(units.top() + units.height(), ch, 8) - top);
}

}  // namespace

QFont CStoryDlg::StoryFont() {
  QFont font(QStringLiteral("Courier"), 8);
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  if (QFontInfo(font).fixedPitch()) return font;
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fixed.setPointSize(8);
  return fixed;
}

CStoryDlg::CStoryDlg(const QString& story, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("storyDialog"));
  setFont(StoryFont());
  const QFontMetrics metrics(font());

  // The sunken edge runs round the client area, as a window edge would.
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* client = new QFrame(this);
  client->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  client->setLineWidth(2);
  outer->addWidget(client);
  const int edge = client->frameWidth();
  const QRect whole = ToPixels(QRect(0, 0, kWidth, kHeight), metrics);
  setFixedSize(whole.width() + 2 * edge, whole.height() + 2 * edge);

  auto* group = new QGroupBox(client);
  group->setGeometry(ToPixels(kGroup, metrics).translated(edge, edge));

  QString text = story;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  text_ = new QLabel(client);
  text_->setObjectName(QStringLiteral("story"));
  text_->setTextFormat(Qt::PlainText);
  text_->setWordWrap(false);
  text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  text_->setText(text);
  // A fixed size: longer lines and lines below the last one shown are cut off.
  text_->setGeometry(ToPixels(kText, metrics).translated(edge, edge));

  auto* ok = new QPushButton(QStringLiteral("OK"), client);
  ok->setObjectName(QStringLiteral("ok"));
  ok->setDefault(true);
  ok->setGeometry(ToPixels(kOk, metrics).translated(edge, edge));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

QString CStoryDlg::StoryText() const { return text_->text(); }
