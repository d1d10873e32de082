/*
 * Carries the document's requests for files, questions, forms and redraws over to Qt. Dialog calls
 * build a box on the stack, run it modally over the window DialogParent picks, and hand back its
 * result, with an empty optional where the user backed out. Redraw and title calls go on to the
 * frame or view set through SetFrame and SetView, and do nothing while that pointer is null.
 * Strings cross the border by kind: paths through PathToQString and PathFromQString, other text
 * through the text codec functions.
 */
#include "app/QtPlatform.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStringDecoder>
#include <QStringList>
#include <QTreeView>
#include <algorithm>

#include "app/CMainFrame.h"
#include "app/RecentFileList.h"
#include "common/TextCodec.h"
#include "modes/CAmmoToughnessDlg.h"
#include "modes/CArmyNameDlg.h"
#include "modes/CConfirmDlg.h"
#include "modes/CFieldMessageDlg.h"
#include "modes/CFieldSizeDlg.h"
#include "modes/CGenerateBattlefieldDlg.h"
#include "modes/COrderingDlg.h"
#include "modes/CRecoverObjectDlg.h"
#include "modes/CSquareObjectDlg.h"
#include "modes/CStoryDlg.h"
#include "modes/CTransportDlg.h"
#include "modes/CUnitSettingsDlg.h"
#include "modes/CVictoryPointsDlg.h"
#include "view/COVView.h"

namespace ov {

namespace {

// The patterns of a "*.wpn;*.btt;" list, blank-separated the way Qt writes them.
QString QtPatterns(const QString& patterns) {
  // Blank parts are dropped twice over: SkipEmptyParts takes out the one after a closing
  // semicolon, and the trimmed test one made of spaces only. So "*.wpn; ;*.btt;" gives "*.wpn
  // *.btt".
  QStringList parts;
  for (const QString& p : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const QString t = p.trimmed();
    if (!t.isEmpty()) parts.append(t);
  }
  return parts.join(QLatin1Char(' '));
}

// The description without a trailing "(...)" that repeats the patterns.
QString BareDescription(const QString& description) {
  // NameFilterFor puts its own pattern list after the description, so one already there would show
  // twice. Only the last bracket goes: "Maps (old) (*.btt)" becomes "Maps (old)". Text that ends
  // in ")" but has no "(" stays whole.
  QString d = description.trimmed();
  if (d.endsWith(QLatin1Char(')'))) {
    const qsizetype open = d.lastIndexOf(QLatin1Char('('));
    if (open >= 0) d = d.left(open).trimmed();
  }
  return d;
}

// The size and date columns of the dialog's detail view hold their longest texts whole
// ("1,023.9 KiB", a date and time late in a year).
void WidenFileColumns(QFileDialog& dialog) {
  // "treeView" is the object name of the detail list inside Qt's own file dialog. Where the dialog
  // has no such child, the columns are left as they are.
  auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (!tree) return;
  const QFontMetrics metrics(tree->font());
  const int pad = metrics.averageCharWidth() * 4;
  const QLocale locale;
  // 1023 * 1024 + 900 is 1,048,452 bytes, about 1023.9 KiB. That is just under 1 MiB, so the text
  // keeps the smaller unit and its full count of digits.
  const QString size = locale.formattedDataSize(1023 * 1024 + 900, 1);
  const QString date =
      locale.toString(QDateTime(QDate(2000, 12, 28), QTime(23, 59)), QLocale::ShortFormat);
  QHeaderView* header = tree->header();
  // Positions in Qt's file model: name 0, size 1, type 2, date 3. The std::max below means a
  // column is only ever widened, so one already wide enough keeps its width.
  const int sizeColumn = 1, dateColumn = 3;
  header->resizeSection(
      sizeColumn, std::max(header->sectionSize(sizeColumn), metrics.horizontalAdvance(size) + pad));
  header->resizeSection(
      dateColumn, std::max(header->sectionSize(dateColumn), metrics.horizontalAdvance(date) + pad));
}

// A box opened from within another modal dialog has to belong to that dialog, or it could come up
// behind it. With no modal dialog and no frame yet, the result is null and the box has no parent.
QWidget* DialogParent(CMainFrame* frame) {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return frame;
}

}  // namespace

// Turns a "description|patterns|description|patterns||" string into Qt's form. "Maps
// (*.btt)|*.btt;|All|*.*||" splits into six fields; the first two pairs give "Maps (*.btt);;All
// (*.*)", and the last pair is empty and is skipped.
QString NameFilterFor(const std::string& filter) {
  const QStringList fields =
      QString::fromLatin1(filter.data(), static_cast<qsizetype>(filter.size()))
          .split(QLatin1Char('|'));
  QStringList filters;
  // Testing i + 1 keeps the pair inside the list: a description left over at the end without
  // patterns is ignored.
  for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
    const QString patterns = QtPatterns(fields.at(i + 1));
    if (patterns.isEmpty()) continue;
    QString description = BareDescription(fields.at(i));
    if (description.isEmpty()) description = patterns;
    filters.append(description + QStringLiteral(" (") + patterns + QLatin1Char(')'));
  }
  return filters.join(QStringLiteral(";;"));
}

// Paths use Qt's file name encoding, not the text codec of messages, so that the string names the
// same file on disk. PathFromQString is the way back.
QString PathToQString(const std::string& path) {
  return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string PathFromQString(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The pointer is borrowed: COVApp owns the frame, and hands it over once both it and the document
// exist.
void QtPlatform::SetFrame(CMainFrame* frame) { frame_ = frame; }

void QtPlatform::SetView(COVView* view) { view_ = view; }

std::optional<std::string> QtPlatform::ChooseFile(const FileDialogRequest& request) {
  QFileDialog dialog(DialogParent(frame_));
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  const QString filter = NameFilterFor(request.filter);
  if (!filter.isEmpty()) dialog.setNameFilter(filter);
  // Qt adds this extension to a typed name that has none.
  dialog.setDefaultSuffix(QString::fromLatin1(request.defaultExtension.c_str()));
  // It opens in the folder of the file it names, so that the named file is there to take.
  // Without a folder of its own it opens in the user's home folder.
  const QFileInfo folder(PathToQString(request.folder));
  if (!request.folder.empty() && folder.isDir())
    dialog.setDirectory(folder.absoluteFilePath());
  else
    dialog.setDirectory(QDir::homePath());
  if (!request.initialName.empty()) {
    // The initial name is a bare file name or a whole path from an earlier choice.
    const QFileInfo initial(PathToQString(request.initialName));
    // A path's folder overrides the one set above. A bare name must not get here: its
    // absoluteDir() is the working directory, which would replace the requested folder.
    if (request.initialName.find_first_of("/\\") != std::string::npos &&
        initial.absoluteDir().exists())
      dialog.setDirectory(initial.absolutePath());
    // Only the file name is passed, so the directory has to be set before this.
    dialog.selectFile(initial.fileName());
  }
  // Wide enough for the name, size, type and date columns, and never beyond the screen.
  dialog.setViewMode(QFileDialog::Detail);
  const QFontMetrics metrics(dialog.font());
  // With an average character 8 pixels wide this asks for 880 pixels. The bound below is nine
  // tenths of the usable screen, so 1920 x 1080 allows at most 1728 x 972.
  QSize size(metrics.averageCharWidth() * 110, metrics.lineSpacing() * 30);
  if (const QScreen* screen = dialog.screen())
    size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
  dialog.resize(size);
  WidenFileColumns(dialog);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  // An accepted dialog that names no file counts as cancelled, so a caller never receives an empty
  // path.
  if (chosen.isEmpty() || chosen.first().isEmpty()) return std::nullopt;
  return PathFromQString(chosen.first());
}

void QtPlatform::ShowMessage(const std::string& text) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("OV"), MessageToQString(text),
                  QMessageBox::Ok, DialogParent(frame_));
  box.exec();
}

bool QtPlatform::AskOkCancel(const std::string& text) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("OV"), MessageToQString(text),
                  QMessageBox::Ok | QMessageBox::Cancel, DialogParent(frame_));
  box.setDefaultButton(QMessageBox::Ok);
  // Escape or closing the box counts as Cancel, so the answer is then false.
  box.setEscapeButton(QMessageBox::Cancel);
  return box.exec() == QMessageBox::Ok;
}

SaveChangesAnswer QtPlatform::AskSaveChanges(const std::string& question) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("OV"), MessageToQString(question),
                  QMessageBox::NoButton, DialogParent(frame_));
  box.setObjectName(QStringLiteral("saveChangesBox"));
  QPushButton* save = box.addButton(QStringLiteral("Save"), QMessageBox::AcceptRole);
  QPushButton* discard = box.addButton(QStringLiteral("Discard"), QMessageBox::DestructiveRole);
  QPushButton* cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
  save->setObjectName(QStringLiteral("save"));
  discard->setObjectName(QStringLiteral("discard"));
  cancel->setObjectName(QStringLiteral("cancel"));
  box.setDefaultButton(save);
  box.setEscapeButton(cancel);
  // For buttons added with their own text, exec() returns no standard button value, so the answer
  // is found by comparing clickedButton(). Anything but Save or Discard ends as cancel, which
  // keeps a closed box from being taken for permission to discard.
  box.exec();
  if (box.clickedButton() == save) return SaveChangesAnswer::save;
  if (box.clickedButton() == discard) return SaveChangesAnswer::discard;
  return SaveChangesAnswer::cancel;
}

void QtPlatform::AddRecentFile(const std::string& path) {
  if (frame_) {
    frame_->AddRecentFile(PathToQString(path));
    return;
  }
  // Without a frame to keep the list, the stored one is loaded, extended and saved at once, so the
  // path is still remembered.
  RecentFileList list = RecentFileList::Load();
  list.Add(PathToQString(path));
  list.Save();
}

void QtPlatform::ScenarioWritten() {
  if (frame_) frame_->ScenarioWritten();
}

void QtPlatform::SetDocumentPath(const std::string& path) {
  if (frame_) frame_->SetDocumentPath(PathToQString(path));
}

void QtPlatform::UpdateAllViews() {
  if (view_) view_->UpdateAllViews();
}

void QtPlatform::RedrawSquares(int x, int y, int w, int h) {
  if (view_) view_->RedrawSquares(x, y, w, h);
}

void QtPlatform::RefreshView() {
  if (view_) view_->RefreshView();
}

void QtPlatform::DrawPortalMarker(int x, int y) {
  if (view_) view_->DrawPortalMarker(x, y);
}

void QtPlatform::DrawPlacedUnit(int slot) {
  if (view_) view_->DrawPlacedUnit(slot);
}

std::optional<DrawDialogsUi::SquareObjectForm> QtPlatform::EditSquareObject(
    const SquareObjectDialog& dialog) {
  CSquareObjectDlg box(dialog, DialogParent(frame_));
  // The empty optional keeps a cancelled form apart from one accepted without changes. The other
  // Edit calls follow the same rule.
  if (box.exec() != QDialog::Accepted) return std::nullopt;
  return box.Result();
}

ov::TransportDialogUi::TransportButton QtPlatform::ChooseTransportAction(
    const TransportButtons& enabled) {
  CTransportDlg box(enabled, DialogParent(frame_));
  // The exec() code is not looked at here: the caller gets box.Result() however the dialog was
  // closed, so that value must also stand for a dismissal.
  box.exec();
  return box.Result();
}

std::optional<ov::UnitDialogsUi::UnitSettingsForm> QtPlatform::EditUnitSettings(
    const UnitSettingsForm& current) {
  CUnitSettingsDlg box(current, DialogParent(frame_));
  if (box.exec() != QDialog::Accepted) return std::nullopt;
  return box.Result();
}

std::optional<std::array<int, ov::UnitDialogsUi::AmmoToughnessForm::kTypes>>
QtPlatform::EditAmmoToughness(const AmmoToughnessForm& current) {
  CAmmoToughnessDlg box(current, DialogParent(frame_));
  if (box.exec() != QDialog::Accepted) return std::nullopt;
  return box.Result();
}

std::optional<std::string> QtPlatform::EditFieldMessage(const std::string& current) {
  CFieldMessageDlg box(ToQString(current), DialogParent(frame_));
  if (box.exec() != QDialog::Accepted) return std::nullopt;
  return FromQString(box.Message());
}

std::optional<DrawDialogsUi::FieldSize> QtPlatform::EditFieldSize(const FieldSize& current) {
  CFieldSizeDlg box(current, DialogParent(frame_));
  if (box.exec() != QDialog::Accepted) return std::nullopt;
  return box.Result();
}

std::optional<DrawDialogsUi::GenerateForm> QtPlatform::EditGenerateBattlefield(
    const GenerateForm& current) {
  // The dialog needs the document and bitmap sets, which are reached through the view. Without a
  // view the call answers as if cancelled.
  if (!view_) return std::nullopt;
  CGenerateBattlefieldDlg box(view_->Doc(), view_->Sets(), current, DialogParent(frame_));
  if (box.exec() != QDialog::Accepted) return std::nullopt;
  return box.Result();
}

void QtPlatform::DrawRosterSlot(int slot) {
  if (view_) view_->DrawRosterSlot(slot);
}

void QtPlatform::DrawRosterCaption(int slot, const std::string& text) {
  if (view_) view_->DrawRosterCaption(slot, text);
}

bool QtPlatform::Confirm(const std::string& message, const std::string& yes,
                         const std::string& no) {
  CConfirmDlg box(MessageToQString(message), ToQString(yes), ToQString(no), DialogParent(frame_));
  // Only acceptance gives true; dismissing the box counts as a no.
  return box.exec() == QDialog::Accepted;
}

std::optional<int> QtPlatform::EditOrdering(int current) {
  COrderingDlg box(current, DialogParent(frame_));
  // Being optional, the result can carry any number, zero included, without its being mistaken for
  // a cancel.
  if (box.exec() != QDialog::Accepted) return std::nullopt;
  return box.Result();
}

std::optional<std::string> QtPlatform::EditArmyName(const std::string& current) {
  CArmyNameDlg box(ToQString(current), DialogParent(frame_));
  if (box.exec() != QDialog::Accepted) return std::nullopt;
  return FromQString(box.Name());
}

std::optional<int> QtPlatform::EditRecoverObject(int sides) {
  CRecoverObjectDlg box(sides, DialogParent(frame_));
  if (box.exec() != QDialog::Accepted) return std::nullopt;
  return box.Sides();
}

std::optional<EndingDialogsUi::VictoryPoints> QtPlatform::EditVictoryPoints(
    const VictoryPoints& current) {
  CVictoryPointsDlg box(current, DialogParent(frame_));
  if (box.exec() != QDialog::Accepted) return std::nullopt;
  return box.Result();
}

void QtPlatform::ShowStory(const std::string& text) {
  CStoryDlg box(ToQString(text), DialogParent(frame_));
  // The story is only shown, so how the box was closed does not matter and nothing is returned.
  box.exec();
}

}  // namespace ov
