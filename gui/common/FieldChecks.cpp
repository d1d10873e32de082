/*
 * Checks and reads the line edits of dialogs. A refused field ends in Fail, whose constant false
 * the checks hand straight back to their caller. Output parameters are written only after the
 * checks have passed, so a refusal leaves the caller's value as it was. Text is tested against the
 * code page before its stored length is counted.
 */
#include "common/FieldChecks.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

#include "common/TextCodec.h"

namespace ov {

namespace {

bool Fail(QLineEdit* field, const QString& message) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("OV"), message, QMessageBox::Ok,
                  field->window());
  // Blocks until the box is closed, so the focus and selection below are set after it has gone.
  box.exec();
  // Back to the dialog even where no window manager hands the focus back.
  field->window()->activateWindow();
  field->setFocus(Qt::OtherFocusReason);
  field->selectAll();
  return false;
}

}  // namespace

QString IntegerMessage() { return QStringLiteral("Please enter an integer."); }

QString IntegerRangeMessage(int min, int max) {
  return QStringLiteral("Please enter an integer between %1 and %2.").arg(min).arg(max);
}

QString MaxCharsMessage(int max) {
  return QStringLiteral("Please enter no more than %1 characters.").arg(max);
}

bool ReadIntField(QLineEdit* field, int min, int max, int& value) {
  bool ok = false;
  // Empty text and numbers too large for an int also fail here, so they get the plain integer
  // message and not the one with the range.
  const int v = field->text().trimmed().toInt(&ok);
  if (!ok) return Fail(field, IntegerMessage());
  if (v < min || v > max) return Fail(field, IntegerRangeMessage(min, max));
  value = v;
  return true;
}

QString CodePageMessage(const QString& characters) {
  QStringList named;
  // Going through UCS-4 names a character held as a surrogate pair once, by its full code. Codes
  // are padded to four digits: 0x100 shows as U+0100.
  for (char32_t u : characters.toUcs4())
    named << QStringLiteral("\"%1\" (U+%2)")
                 .arg(QString::fromUcs4(&u, 1),
                      QString::number(uint(u), 16).toUpper().rightJustified(4, QLatin1Char('0')));
  return QStringLiteral(
             "These characters cannot be stored in the file: %1.\n"
             "Please remove them or choose others.")
      .arg(named.join(QStringLiteral(", ")));
}

bool ReadUnsignedField(QLineEdit* field, uint32_t& value) {
  bool ok = false;
  // A number past the limit, such as 4294967296, already fails to convert, so one message covers
  // both bad syntax and range.
  const uint v = field->text().trimmed().toUInt(&ok);
  if (!ok)
    return Fail(field, QStringLiteral("Please enter an integer between 0 and %1.").arg(UINT32_MAX));
  value = uint32_t(v);
  return true;
}

bool ReadIntFieldOrShown(QLineEdit* field, int min, int max, int& value) {
  // With a value of 300 and a range of 0 to 255, an untouched "300" passes, while "301" goes on to
  // the range check and is refused.
  if (field->text() == QString::number(value)) return true;
  return ReadIntField(field, min, max, value);
}

bool CheckFileText(QLineEdit* field) {
  const QString outside = CharactersOutsideCodePage(field->text());
  if (!outside.isEmpty()) return Fail(field, CodePageMessage(outside));
  return true;
}

bool ReadFileText(QLineEdit* field, int max, std::string& text) {
  // A max of 0 or less means no length limit. CheckMaxChars calls CheckFileText itself, so either
  // branch tests the code page once.
  if (max > 0 ? !CheckMaxChars(field, max) : !CheckFileText(field)) return false;
  text = FromQString(field->text());
  return true;
}

bool CheckMaxChars(QLineEdit* field, int max) {
  if (!CheckFileText(field)) return false;
  // Counted as stored: one byte of file text per character.
  if (FromQString(field->text()).size() > static_cast<std::size_t>(max))
    return Fail(field, MaxCharsMessage(max));
  return true;
}

QHBoxLayout* OkCancelButtons(QDialog* dialog) {
  auto* ok = new QPushButton(QStringLiteral("OK"), dialog);
  ok->setObjectName(QStringLiteral("ok"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
  cancel->setObjectName(QStringLiteral("cancel"));
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  // Created without a parent: the caller has to put it into the dialog's layout.
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addSpacing(12);
  buttons->addWidget(cancel);
  buttons->addStretch();
  return buttons;
}

}  // namespace ov
