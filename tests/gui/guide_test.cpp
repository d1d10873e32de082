// The user guide as built: every page made, every link and picture found, every message it
// quotes still one the code shows, and F1 in the editor's windows opening their pages.
#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <set>
#include <vector>

#include "app/UserGuide.h"
#include "editors/CWeaponsDlg.h"
#include "gui/EditorWindowTest.h"
#include "modes/CPlaceArmyBar.h"
#include "rules/CRulesSheet.h"

namespace {

using namespace ov::guitest;

#ifdef OV_GUIDE_DIR
const QString kGuideDir = QStringLiteral(OV_GUIDE_DIR);
#else
const QString kGuideDir;
#endif
const QString kSourceDir = QStringLiteral(OV_SOURCE_DIR);

QString ReadText(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

QStringList GuideSources() {
  return QDir(kSourceDir + Q("/docs/guide")).entryList({Q("*.md")}, QDir::Files, QDir::Name);
}

// The editor's code as one text, with the string literals that continue on the next line
// joined and escaped quotes unescaped, so a message reads as the user sees it.
const QString& CodeText() {
  static const QString text = [] {
    QString all;
    for (const char* folder : {"core", "gui"}) {
      QDirIterator it(kSourceDir + Q("/") + Q(folder), {Q("*.cpp"), Q("*.h")}, QDir::Files,
                      QDirIterator::Subdirectories);
      while (it.hasNext()) all += ReadText(it.next()) + QLatin1Char('\n');
    }
    all.replace(QRegularExpression(Q("\"\\s*\\n\\s*\"")), QString());
    all.replace(Q("\\\""), Q("\""));
    return all;
  }();
  return text;
}

class GuideFiles : public testing::Test {
 protected:
  void SetUp() override {
    if (kGuideDir.isEmpty()) GTEST_SKIP() << "the guide is not built (no cmark-gfm)";
  }
};

TEST_F(GuideFiles, EveryPageIsBuiltWithItsTitle) {
  ASSERT_FALSE(GuideSources().isEmpty());
  for (const QString& md : GuideSources()) {
    const QString html = kGuideDir + Q("/") + QFileInfo(md).completeBaseName() + Q(".html");
    const QString page = ReadText(html);
    ASSERT_FALSE(page.isEmpty()) << html.toStdString();
    const QString title =
        ReadText(kSourceDir + Q("/docs/guide/") + md).section(QLatin1Char('\n'), 0, 0);
    EXPECT_TRUE(page.contains(Q("<title>") + title.mid(2).toHtmlEscaped()))
        << md.toStdString() << ": " << title.toStdString();
    // A table the converter did not know comes out as a paragraph of bars.
    EXPECT_FALSE(page.contains(Q("<p>|"))) << md.toStdString() << " has a table left as text";
  }
}

TEST_F(GuideFiles, EveryLinkAndPictureResolves) {
  const QRegularExpression ref(Q("(?:href|src)=\"([^\"]*)\""));
  const QStringList pages = QDir(kGuideDir).entryList({Q("*.html")}, QDir::Files);
  ASSERT_EQ(pages.size(), GuideSources().size());
  int local = 0;
  for (const QString& page : pages) {
    const QString html = ReadText(kGuideDir + Q("/") + page);
    for (auto m = ref.globalMatch(html); m.hasNext();) {
      const QString target = m.next().captured(1);
      if (target.startsWith(Q("https://")) || target.startsWith(Q("http://")) ||
          target.startsWith(Q("mailto:")))
        continue;
      ++local;
      const QString file = target.section(QLatin1Char('#'), 0, 0);
      const QString anchor = target.section(QLatin1Char('#'), 1);
      const QString path = file.isEmpty() ? kGuideDir + Q("/") + page : kGuideDir + Q("/") + file;
      EXPECT_TRUE(QFileInfo(path).isFile())
          << page.toStdString() << " links to " << target.toStdString();
      if (!anchor.isEmpty()) {
        EXPECT_TRUE(ReadText(path).contains(Q("id=\"") + anchor + Q("\"")))
            << page.toStdString() << " links to " << target.toStdString();
      }
    }
  }
  EXPECT_GT(local, 50);
}

// A message the editor shows is quoted in a block quote, one message to a quote, with the
// parts the program fills in (a path, a number) in italics: "> Could not load *file*!".
TEST_F(GuideFiles, EveryQuotedMessageIsOneTheEditorShows) {
  const QRegularExpression placeholder(Q("\\*[^*]+\\*"));
  int quoted = 0;
  for (const QString& md : GuideSources()) {
    QStringList quotes;
    bool inQuote = false;
    for (const QString& line :
         ReadText(kSourceDir + Q("/docs/guide/") + md).split(QLatin1Char('\n'))) {
      if (!line.startsWith(QLatin1Char('>'))) {
        inQuote = false;
        continue;
      }
      const QString text = line.mid(1).trimmed();
      if (inQuote)
        quotes.last() += QLatin1Char('\n') + text;
      else
        quotes << text;
      inQuote = true;
    }
    for (const QString& quote : quotes) {
      ++quoted;
      // The parts between the filled-in ones, each line and sentence on its own: a message
      // may be put together from them.
      static const QRegularExpression sentenceEnd(Q("(?<=[.!?:])\\s+"));
      for (const QString& line : quote.split(QLatin1Char('\n')))
        for (const QString& piece : line.split(placeholder))
          for (QString part : piece.split(sentenceEnd)) {
            part = part.trimmed();
            if (part.size() < 4) continue;
            EXPECT_TRUE(CodeText().contains(part))
                << md.toStdString() << " quotes \"" << part.toStdString()
                << "\", which no message of the editor says";
          }
    }
  }
  EXPECT_GT(quoted, 30);
}

// The editor's labels as they read on screen: the mnemonics' marks taken out ("Sa&ve
// Scenario" reads "Save Scenario"), a line break in a label read as a space, runs of blanks
// as one.
const QString& LabelText() {
  static const QString text = [] {
    QString t = CodeText();
    t.replace(Q("&&"), QString(QChar(1))).remove(QLatin1Char('&')).replace(QChar(1), Q("&"));
    t.replace(Q("\\n"), Q(" "));
    t.replace(QRegularExpression(Q(" +")), Q(" "));
    return t;
  }();
  return text;
}

// The labels made from a pattern ("Import %1 From Another File"), as expressions.
const std::vector<QRegularExpression>& LabelPatterns() {
  static const std::vector<QRegularExpression> patterns = [] {
    std::vector<QRegularExpression> out;
    const QRegularExpression literal(Q("\"((?:[^\"\\\\\\n]|\\\\.)*%\\d(?:[^\"\\\\\\n]|\\\\.)*)\""));
    const QRegularExpression argument(Q("%\\d"));
    for (auto m = literal.globalMatch(CodeText()); m.hasNext();) {
      QString text = m.next().captured(1).remove(QLatin1Char('&'));
      // A pattern that is mostly its arguments would match anything.
      if (QString(text).remove(argument).trimmed().size() < 6) continue;
      QStringList parts = text.split(argument);
      for (QString& part : parts) part = QRegularExpression::escape(part);
      out.emplace_back(Q("^") + parts.join(Q(".+")) + Q("$"));
    }
    return out;
  }();
  return patterns;
}

// A label, a menu item or a window's title is named in "double quotes" as the editor shows
// it; the parts it fills in are in italics ("*name* (Army Name)"), and numbers may be the
// user's ("Index 3"). Code spans, code blocks and quoted messages are left to their own test.
TEST_F(GuideFiles, EveryLabelInQuotesIsOneTheEditorShows) {
  const QRegularExpression quoted(Q("\"([^\"]+)\""));
  const QRegularExpression codeSpan(Q("`[^`]*`"));
  const QRegularExpression filledIn(Q("\\*[^*]+\\*|\\d+"));
  int labels = 0;
  for (const QString& md : GuideSources()) {
    const QString text = ReadText(kSourceDir + Q("/docs/guide/") + md);
    for (QString paragraph : text.split(QRegularExpression(Q("\\n\\s*\\n")))) {
      if (paragraph.trimmed().startsWith(QLatin1Char('>')) || paragraph.startsWith(Q("    ")) ||
          paragraph.startsWith(QLatin1Char('#')))
        continue;
      paragraph.replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(codeSpan);
      for (auto m = quoted.globalMatch(paragraph); m.hasNext();) {
        const QString label = m.next().captured(1).simplified();
        ++labels;
        bool patterned = false;
        for (const QRegularExpression& pattern : LabelPatterns())
          patterned = patterned || pattern.match(label).hasMatch();
        if (patterned) continue;
        for (QString part : label.split(filledIn)) {
          static const QRegularExpression ends(Q("^[\\s:.,]+|[\\s:.,]+$"));
          part.remove(ends);
          if (part.size() < 3) continue;
          EXPECT_TRUE(LabelText().contains(part))
              << md.toStdString() << " names \"" << label.toStdString()
              << "\", which the editor does not show (\"" << part.toStdString() << "\")";
        }
      }
    }
  }
  EXPECT_GT(labels, 300);
}

// Every dialog, panel and dock of the editor has a page, and each page is in the guide.
TEST_F(GuideFiles, EveryWindowHasAPageThatExists) {
  std::set<QString> mapped;
  for (const ov::HelpPage& row : ov::HelpPages()) {
    mapped.insert(Q(row.className));
    EXPECT_TRUE(QFileInfo(kGuideDir + Q("/") + Q(row.page)).isFile())
        << row.className << " opens " << row.page;
  }
  const QRegularExpression window(
      Q("^class (\\w+) : public (?:QDialog|QMainWindow|QDockWidget|CRecordEditorDlg|CUnitDlgBase|"
        "CModePanel)\\b"),
      QRegularExpression::MultilineOption);
  int windows = 0;
  QDirIterator it(kSourceDir + Q("/gui"), {Q("*.h")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    for (auto m = window.globalMatch(ReadText(path)); m.hasNext();) {
      const QString name = m.next().captured(1);
      if (name == Q("CRecordEditorDlg") || name == Q("CUnitDlgBase")) continue;  // bases only
      ++windows;
      EXPECT_TRUE(mapped.count(name)) << name.toStdString() << " (" << path.toStdString()
                                      << ") has no page in the F1 map (gui/app/UserGuide.cpp)";
    }
  }
  EXPECT_GT(windows, 20);
  for (const char* page : ov::ModePages())
    EXPECT_TRUE(QFileInfo(kGuideDir + Q("/") + Q(page)).isFile()) << page;
}

// F1 in the running editor: the URL handed to the browser.
class GuideKeys : public EditorWindowTest {
 protected:
  void SetUp() override {
    if (kGuideDir.isEmpty()) GTEST_SKIP() << "the guide is not built (no cmark-gfm)";
    qputenv("OV_GUIDE_FOLDER", kGuideDir.toLocal8Bit());
    ov::SetUrlOpener([this](const QUrl& url) {
      opened_ << url;
      return true;
    });
    EditorWindowTest::SetUp();
  }
  void TearDown() override {
    ov::SetUrlOpener(nullptr);
    qunsetenv("OV_GUIDE_FOLDER");
    EditorWindowTest::TearDown();
  }
  QString LastPage() const {
    if (opened_.isEmpty()) return {};
    EXPECT_TRUE(opened_.last().isLocalFile());
    return QFileInfo(opened_.last().toLocalFile()).fileName();
  }
  QList<QUrl> opened_;
};

TEST_F(GuideKeys, TheHelpMenuOpensTheStartPageAndF1OnTheBattlefieldTheModesPage) {
  QAction* guide = frame_->Action(CMainFrame::Command::userGuide);
  EXPECT_EQ(guide->text(), Q("User &Guide"));
  EXPECT_EQ(guide->shortcut(), QKeySequence(Qt::Key_F1));
  guide->trigger();
  ASSERT_EQ(opened_.size(), 1);
  EXPECT_EQ(opened_[0], QUrl::fromLocalFile(kGuideDir + Q("/index.html")));
  // The battlefield shows the current mode.
  const std::pair<CMainFrame::Command, const char*> modes[] = {
      {CMainFrame::Command::mode1, "draw-battlefield.html"},
      {CMainFrame::Command::mode3, "pick-army.html"},
      {CMainFrame::Command::mode5, "place-army.html"},
      {CMainFrame::Command::mode6, "specify-ending.html"},
  };
  for (const auto& [command, page] : modes) {
    frame_->Action(command)->trigger();
    QTest::keyClick(View()->viewport(), Qt::Key_F1);
    EXPECT_EQ(LastPage(), Q(page));
  }
  // Elsewhere in the main window: the start page.
  QTest::keyClick(frame_->MessagePane(), Qt::Key_F1);
  EXPECT_EQ(LastPage(), Q("index.html"));
  EXPECT_EQ(opened_.size(), 6);
}

TEST_F(GuideKeys, F1InAModePanelOpensThatModesPage) {
  frame_->Action(CMainFrame::Command::mode4)->trigger();
  QWidget* panel = frame_->PanelWidget(CMainFrame::placeArmyPanel);
  ASSERT_TRUE(frame_->PanelVisible(CMainFrame::placeArmyPanel));
  QTest::keyClick(Child<QPushButton>(panel, "nextUnit"), Qt::Key_F1);
  EXPECT_EQ(LastPage(), Q("place-army.html"));
  frame_->Action(CMainFrame::Command::mode1)->trigger();
  QTest::keyClick(Child<QPushButton>(frame_->PanelWidget(CMainFrame::drawPanel), "fieldSize"),
                  Qt::Key_F1);
  EXPECT_EQ(LastPage(), Q("draw-battlefield.html"));
}

TEST_F(GuideKeys, F1InADialogOpensItsPage) {
  const std::pair<CMainFrame::Command, const char*> dialogs[] = {
      {CMainFrame::Command::editWeapons, "weapons.html"},
      {CMainFrame::Command::editTerrain, "terrain.html"},
      {CMainFrame::Command::editUnitTemplates, "unit-templates.html"},
      {CMainFrame::Command::rulesModify, "rules.html"},
      {CMainFrame::Command::workingFolder, "files.html"},
      {CMainFrame::Command::generateBattlefield, "generate-battlefield.html"},
  };
  for (const auto& [command, page] : dialogs) {
    const bool shown =
        WithModal<QDialog>([&, command = command] { frame_->Action(command)->trigger(); },
                           [&](QDialog* dialog) {
                             QWidget* focus = dialog->focusWidget();
                             QTest::keyClick(focus ? focus : dialog, Qt::Key_F1);
                             dialog->reject();
                           });
    ASSERT_TRUE(shown) << page;
    EXPECT_EQ(LastPage(), Q(page));
  }
  EXPECT_FALSE(qApp->activeModalWidget());
}

TEST_F(GuideKeys, AMissingGuideSaysWhereItWasLookedFor) {
  QTemporaryDir empty;
  qputenv("OV_GUIDE_FOLDER", empty.path().toLocal8Bit());
  QString text;
  EXPECT_TRUE(
      WithModal<QMessageBox>([&] { frame_->Action(CMainFrame::Command::userGuide)->trigger(); },
                             [&](QMessageBox* box) {
                               text = box->text();
                               box->accept();
                             }));
  EXPECT_TRUE(opened_.isEmpty());
  EXPECT_TRUE(text.startsWith(Q("The user guide was not found."))) << text.toStdString();
  EXPECT_TRUE(text.contains(QDir::cleanPath(empty.path()))) << text.toStdString();
  EXPECT_TRUE(text.contains(Q("/share/doc/ostrovan/guide"))) << text.toStdString();
}

}  // namespace
