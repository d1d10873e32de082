// Text typed into the editor's fields is refused, not changed, when the files cannot hold
// it: the one check every text field runs before its text enters the document.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <functional>
#include <string>

#include "GuiTestSupport.h"
#include "app/CFolderDlg.h"
#include "common/FieldChecks.h"
#include "common/TextCodec.h"
#include "model/Cp1252.h"
#include "modes/CArmyNameDlg.h"
#include "modes/CFieldMessageDlg.h"
#include "support/CaseNames.h"

namespace {

using ov::guitest::Q;
using ov::guitest::WithModal;
using ov::test::PrintTo;

struct TextCase {
  const char* name;
  const char* text;     // UTF-8
  const char* outside;  // the characters refused, each once; empty: stored as typed
};

class FileText : public testing::TestWithParam<TextCase> {};

TEST_P(FileText, OutsideTheCodePageIsNamedOnce) {
  EXPECT_EQ(ov::CharactersOutsideCodePage(Q(GetParam().text)), Q(GetParam().outside));
}

INSTANTIATE_TEST_SUITE_P(
    TextCodec, FileText,
    testing::Values(TextCase{"Ascii", "Hold the bridge!", ""},
                    TextCase{"CodePageLetters",
                             "Gr\xC3\xBC\xC3\x9F"
                             "e \xE2\x82\xAC \xC5\x93 \xE2\x80\x94",
                             ""},
                    TextCase{"UndefinedBytesKept", "\xC2\x81\xC2\x9D", ""},
                    TextCase{"QuestionMark", "Why?", ""},
                    TextCase{"Snowman", "Snow \xE2\x98\x83 and \xE2\x98\x83", "\xE2\x98\x83"},
                    TextCase{"CyrillicAndArrow", "\xD0\x96 \xE2\x86\x92 \xD0\x96",
                             "\xD0\x96\xE2\x86\x92"},
                    TextCase{"BeyondTheBasicPlane", "Tank \xF0\x9F\x9A\x80", "\xF0\x9F\x9A\x80"}),
    ov::test::CaseName());

TEST(FileText, CodePageMessageNamesEachCharacterWithItsCode) {
  EXPECT_EQ(ov::CodePageMessage(Q("\xD0\xB6\xE2\x86\x92")),
            Q("These characters cannot be stored in the file: \"\xD0\xB6\" (U+0436), "
              "\"\xE2\x86\x92\" (U+2192).\nPlease remove them or choose others."));
  EXPECT_TRUE(ov::StorableInCp1252(U'\u20AC'));
  EXPECT_TRUE(ov::StorableInCp1252(U'\u0081'));
  EXPECT_FALSE(ov::StorableInCp1252(U'\u0100'));
  EXPECT_FALSE(ov::StorableInCp1252(U'\uFFFD'));
}

// Presses the button named `button` of `dialog` and returns the text of the message box
// that opens (closed with OK), or an empty text when none does.
QString MessageOnPress(QWidget* dialog, const char* button) {
  QString text;
  WithModal<QMessageBox>([&] { dialog->findChild<QPushButton*>(Q(button))->click(); },
                         [&](QMessageBox* box) {
                           EXPECT_EQ(box->windowTitle(), Q("OV"));
                           text = box->text();
                           box->accept();
                         });
  return text;
}

// Each dialog that takes text: refused with the message, open on its field, and accepted
// once the text is put right.
struct DialogCase {
  const char* name;
  std::function<QDialog*()> make;
  const char* field;
  const char* ok;
};

class TextDialogs : public testing::TestWithParam<DialogCase> {};

TEST_P(TextDialogs, RefuseWhatTheFilesCannotHold) {
  const DialogCase& c = GetParam();
  std::unique_ptr<QDialog> dialog(c.make());
  dialog->show();
  auto* field = dialog->findChild<QLineEdit*>(Q(c.field));
  ASSERT_NE(field, nullptr);
  field->setText(Q("Ferry \xE2\x86\x92 north"));
  EXPECT_EQ(MessageOnPress(dialog.get(), c.ok), ov::CodePageMessage(Q("\xE2\x86\x92")));
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->result(), 0);
  EXPECT_EQ(dialog->focusWidget(), field);
  EXPECT_EQ(field->text(), Q("Ferry \xE2\x86\x92 north"));  // nothing was changed
  field->setText(Q("Ferry \xE2\x80\x93 north"));            // an en dash is in the code page
  EXPECT_TRUE(MessageOnPress(dialog.get(), c.ok).isEmpty());
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

INSTANTIATE_TEST_SUITE_P(
    TextCodec, TextDialogs,
    testing::Values(
        DialogCase{"FieldMessage", [] { return new CFieldMessageDlg(Q("Old")); }, "message", "ok"},
        DialogCase{"WorkingFolder", [] { return new CFolderDlg(Q("Desert")); }, "folderName",
                   "accept"},
        DialogCase{"ArmyName", [] { return new CArmyNameDlg(Q("Div. 1")); }, "armyName", "ok"}),
    ov::test::CaseName());

}  // namespace
