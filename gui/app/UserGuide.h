#pragma once
// The user guide: where its HTML pages are, which page belongs to which window, and F1.
// "User &Guide" in the Help menu opens the guide's first page in the user's browser; F1
// opens the page of the dialog or mode panel it was pressed in.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <span>
#include <utility>

class QUrl;
class QWidget;

namespace ov {

// The guide's first page, which the main window and the Help menu open.
inline constexpr const char* kGuideStartPage = "index.html";

// The folders the guide is looked for in, in order: OV_GUIDE_FOLDER when set; the program's
// own "guide" folder (the build tree, a copied folder); the installed
// ../share/doc/ostrovan/guide beside the program.
QStringList GuideFolderCandidates(const QString& programPath);
// The first candidate that holds the start page, or empty.
QString GuideFolderFor(const QString& programPath);

// One window and its page: the class of a dialog, panel or dock and the page that tells of it.
struct HelpPage {
  const char* className;
  const char* page;
};
// Every window that has a page of its own; the one map from window to page.
std::span<const HelpPage> HelpPages();
// The page of each mode, in mode order: the battlefield view shows the current mode.
std::span<const char* const> ModePages();
// The page for F1 in `widget`: that of the innermost window around it that has one (its
// class or a base class of it; the battlefield view and its tool bar that of `mode`), else
// the start page.
QString HelpPageFor(const QWidget* widget, int mode);

// How a URL reaches the browser; tests put their own here. QDesktopServices::openUrl
// unless set; an empty function puts that back.
using UrlOpener = std::function<bool(const QUrl&)>;
void SetUrlOpener(UrlOpener opener);

// Opens `page` of the guide found beside the running program. When there is no guide, or
// the browser would not open it, a message box (over `parent`) says where it was looked
// for or what failed.
void OpenGuidePage(const QString& page, QWidget* parent);

// Installed on the application: F1 anywhere opens the page of the window it was pressed
// in, before any shortcut or widget takes the key.
class HelpKeyFilter : public QObject {
 public:
  // `mode` tells the current mode, whose page the battlefield view opens.
  HelpKeyFilter(std::function<int()> mode, QObject* parent)
      : QObject(parent), mode_(std::move(mode)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<int()> mode_;
};

}  // namespace ov
