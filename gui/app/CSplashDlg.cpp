#include "app/CSplashDlg.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "common/DisplayScale.h"
#include "common/TemplateFont.h"

namespace {

constexpr int kTemplateWidthUnits = 159;
constexpr int kTemplateHeightUnits = 97;

// Dialog units to pixels, rounded to the nearest pixel.
int UnitsToPixels(int units, int baseUnit, int unitsPerBase) {
  return (units * baseUnit + unitsPerBase / 2) / unitsPerBase;
}

}  // namespace

CSplashDlg::CSplashDlg(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("splashDialog"));
  setModal(true);
  setFont(ov::TemplateFont());

  // The sunken edge sits around the client area, as a window edge would.
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  client_ = new QFrame(this);
  client_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  client_->setLineWidth(2);
  auto* inner = new QVBoxLayout(client_);
  inner->setContentsMargins(0, 0, 0, 0);
  auto* text = new QLabel(QStringLiteral("Initializing The Ostrovan"), client_);
  text->setAlignment(Qt::AlignCenter);
  inner->addWidget(text);
  outer->addWidget(client_);

  const QSize client = TemplateClientSize(font());
  const int edge = client_->frameWidth();
  setFixedSize(client.width() + 2 * edge, client.height() + 2 * edge);
}

QSize CSplashDlg::TemplateClientSize(const QFont& font) {
  // A horizontal dialog unit is a quarter of the font's average character width,
  // a vertical one an eighth of its height.
  const QFontMetrics metrics(font);
  return QSize(UnitsToPixels(kTemplateWidthUnits, metrics.averageCharWidth(), 4),
               UnitsToPixels(kTemplateHeightUnits, metrics.height(), 8));
}

void CSplashDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (measuredOnce_) return;
  measuredOnce_ = true;
  measured_ = client_->contentsRect().size();
  ov::DisplayScale::SetFromClientSize(measured_.width(), measured_.height());
  // Closing from inside the show would leave the modal loop waiting; close from it instead.
  QTimer::singleShot(0, this, &QDialog::accept);
}
