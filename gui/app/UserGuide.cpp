#include "app/UserGuide.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMetaObject>
#include <QUrl>
#include <QWidget>

#include "values/Modes.h"

namespace ov {

namespace {

// clang-format off
const HelpPage kHelpPages[] = {
    // The main window and its docks.
    {"CMainFrame", kGuideStartPage},
    {"CAboutDlg", kGuideStartPage},
    {"CSplashDlg", kGuideStartPage},
    {"CProblemsDock", "checking.html"},
    {"CCompareDock", "checking.html"},
    {"CHistoryDock", "checking.html"},
    {"OverviewDock", "draw-battlefield.html"},
    {"CFolderDlg", "files.html"},
    {"CSoundFilesDlg", "files.html"},
    // The mode panels and their dialogs.
    {"CDrawBar", "draw-battlefield.html"},
    {"CFieldSizeDlg", "draw-battlefield.html"},
    {"CSquareObjectDlg", "draw-battlefield.html"},
    {"CFieldMessageDlg", "draw-battlefield.html"},
    {"CGenerateBattlefieldDlg", "generate-battlefield.html"},
    {"CPickArmyBar", "pick-army.html"},
    {"COrderingDlg", "pick-army.html"},
    {"CArmyNameDlg", "pick-army.html"},
    {"CConfirmDlg", "pick-army.html"},
    {"CPlaceArmyBar", "place-army.html"},
    {"CTransportDlg", "place-army.html"},
    {"CUnitSettingsDlg", "place-army.html"},
    {"CAmmoToughnessDlg", "unit-templates.html"},
    {"CEndingBar", "specify-ending.html"},
    {"CRecoverObjectDlg", "specify-ending.html"},
    {"CVictoryPointsDlg", "specify-ending.html"},
    {"CStoryDlg", "specify-ending.html"},
    // The record editors.
    {"CWeaponsDlg", "weapons.html"},
    {"CWeaponDescDlg", "weapon-descriptions.html"},
    {"CTerrainDlg", "terrain.html"},
    {"CUnitTemplateDlg", "unit-templates.html"},
    {"CArmyUnitDlg", "army-units.html"},
    // The rules.
    {"CRulesSheet", "rules.html"},
};
// clang-format on

// The battlefield view, the tool bar above it and the area around both show the current
// mode; the view by its class, the others by their names.
constexpr const char* kModeViewClass = "COVView";
const char* const kModeAreaNames[] = {"battlefieldToolBar", "fieldArea"};

bool ShowsTheMode(const QWidget* w) {
  if (w->inherits(kModeViewClass)) return true;
  for (const char* name : kModeAreaNames)
    if (w->objectName() == QLatin1String(name)) return true;
  return false;
}

const char* const kModePages[ov::kModeCount] = {"draw-battlefield.html", "pick-army.html",
                                                "pick-army.html",        "place-army.html",
                                                "place-army.html",       "specify-ending.html"};

UrlOpener& Opener() {
  static UrlOpener opener;
  return opener;
}

const char* PageOfClass(const QMetaObject* meta) {
  for (; meta; meta = meta->superClass())
    for (const HelpPage& row : kHelpPages)
      if (qstrcmp(meta->className(), row.className) == 0) return row.page;
  return nullptr;
}

QWidget* MessageParent(QWidget* parent) {
  if (parent) return parent->window();
  return QApplication::activeWindow();
}

}  // namespace

QStringList GuideFolderCandidates(const QString& programPath) {
  QStringList folders;
  const QString own = QFileInfo(programPath).absolutePath();
  if (const QString env = qEnvironmentVariable("OV_GUIDE_FOLDER"); !env.isEmpty())
    folders << QDir::cleanPath(env);
  folders << QDir::cleanPath(own + QStringLiteral("/guide"));
  folders << QDir::cleanPath(own + QStringLiteral("/../share/doc/ostrovan/guide"));
  return folders;
}

QString GuideFolderFor(const QString& programPath) {
  for (const QString& folder : GuideFolderCandidates(programPath))
    if (QFileInfo(QDir(folder).filePath(QString::fromLatin1(kGuideStartPage))).isFile())
      return folder;
  return {};
}

std::span<const HelpPage> HelpPages() { return kHelpPages; }

std::span<const char* const> ModePages() { return kModePages; }

QString HelpPageFor(const QWidget* widget, int mode) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (ShowsTheMode(w))
      return QString::fromLatin1(mode >= 0 && mode < ov::kModeCount ? kModePages[mode]
                                                                    : kGuideStartPage);
    // A panel or dock is a child of the main window and is met before it.
    if (const char* page = PageOfClass(w->metaObject())) return QString::fromLatin1(page);
  }
  return QString::fromLatin1(kGuideStartPage);
}

void SetUrlOpener(UrlOpener opener) { Opener() = std::move(opener); }

void OpenGuidePage(const QString& page, QWidget* parent) {
  const QString program = QApplication::applicationFilePath();
  const QString folder = GuideFolderFor(program);
  if (folder.isEmpty()) {
    QMessageBox::warning(MessageParent(parent), QStringLiteral("OV"),
                         QStringLiteral("The user guide was not found. It was looked for in:\n") +
                             GuideFolderCandidates(program).join(QLatin1Char('\n')));
    return;
  }
  QString file = QDir(folder).filePath(page);
  if (!QFileInfo(file).isFile()) file = QDir(folder).filePath(QString::fromLatin1(kGuideStartPage));
  const QUrl url = QUrl::fromLocalFile(file);
  const bool opened = Opener() ? Opener()(url) : QDesktopServices::openUrl(url);
  if (!opened)
    QMessageBox::warning(MessageParent(parent), QStringLiteral("OV"),
                         QStringLiteral("No browser could be started to show the user guide: ") +
                             QDir::toNativeSeparators(file));
}

bool HelpKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
    return QObject::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
    return QObject::eventFilter(watched, event);
  if (type == QEvent::ShortcutOverride) {
    // Taken here, so no shortcut fires; the key press that follows opens the page.
    event->accept();
    return true;
  }
  if (key->isAutoRepeat()) return true;
  // The key reaches the window first, then the widget with the focus; a key sent straight
  // to a widget (by a test, an accessibility tool) names that widget.
  QWidget* focus = qobject_cast<QWidget*>(watched);
  if (!focus) focus = QApplication::focusWidget();
  if (!focus) focus = QApplication::activeWindow();
  // A modal dialog up over a panel has the focus; otherwise a panel the pointer is over
  // counts as well as the focused one, since a click on a drawing area takes no focus.
  const int mode = mode_ ? mode_() : -1;
  QString page = HelpPageFor(focus, mode);
  if (page == QString::fromLatin1(kGuideStartPage) && !QApplication::activeModalWidget()) {
    if (QWidget* under = QApplication::widgetAt(QCursor::pos());
        under && focus && under->window() == focus->window())
      page = HelpPageFor(under, mode);
  }
  OpenGuidePage(page, focus);
  return true;
}

}  // namespace ov
