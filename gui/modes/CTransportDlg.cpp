/*
 * Builds a row of five push buttons and turns a press into a stored choice plus a dialog code. A
 * click runs Choose, which sets result_ before it ends the dialog, so Result() is ready by the
 * time a caller gets control back.
 */
#include "modes/CTransportDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CTransportDlg::CTransportDlg(const Buttons& enabled, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("transportDialog"));
  setWindowTitle(QStringLiteral("Transport Dialog"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(14, 12, 14, 12);
  layout->setSpacing(10);
  layout->addWidget(new QLabel(QStringLiteral("Do you want to"), this));

  auto* row = new QHBoxLayout;
  row->setSpacing(8);
  auto add = [&](const char* text, const char* name, Button button, bool on) {
    auto* b = new QPushButton(QString::fromLatin1(text), this);
    b->setObjectName(QString::fromLatin1(name));
    b->setEnabled(on);
    // Room for three text lines, as the first label has two line breaks: a font 16 pixels high
    // gives 3 * 16 + 12 = 60.
    b->setMinimumHeight(3 * fontMetrics().height() + 12);
    b->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Transport")) + 24);
    // `button` is captured by value because this call's parameters are gone when the click comes.
    connect(b, &QPushButton::clicked, this, [this, button] { Choose(button); });
    row->addWidget(b);
    return b;
  };
  QPushButton* load = add("Load Unit\ninto\nTransport", "loadUnit", Button::kLoad, enabled.load);
  add("Empty Transport", "emptyTransport", Button::kEmpty, enabled.empty);
  add("Remove Transport", "removeTransport", Button::kRemove, enabled.remove);
  add("Change Stance", "changeStance", Button::kChangeStance, enabled.changeStance);
  add("Cancel Action", "cancelAction", Button::kCancel, true);
  layout->addLayout(row);

  load->setDefault(true);
  // A disabled button cannot take the focus.
  if (enabled.load) load->setFocus();
}

void CTransportDlg::Choose(Button button) {
  result_ = button;
  if (button == Button::kCancel)
    reject();
  else
    accept();
}
