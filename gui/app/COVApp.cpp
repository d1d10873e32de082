#include "app/COVApp.h"

#include <QApplication>
#include <QScreen>

#include "app/CMainFrame.h"
#include "app/ProgramIcon.h"
#include "model/COVDoc.h"
#include "view/COVView.h"

COVApp::COVApp() = default;

COVApp::~COVApp() {
  // The window and its view go first: their last paints may still reach the document.
  frame_.reset();
  doc_.reset();
}

void COVApp::SetUpSettings() {
  QApplication::setOrganizationName(QStringLiteral("Local AppWizard-Generated Applications"));
  QApplication::setApplicationName(QStringLiteral("OV"));
}

std::string COVApp::CommandLineScenario(const QStringList& arguments) {
  // The first argument that is not an option names the file; options are ignored,
  // so a stray one never stops the editor from starting.
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& a = arguments.at(i);
    if (a.isEmpty() || a.startsWith(QLatin1Char('-'))) continue;
    return ov::PathFromQString(a);
  }
  return {};
}

bool COVApp::InitInstance(const QStringList& arguments, const std::string& programPath) {
  QApplication::setWindowIcon(ov::ProgramIcon());

  // The framework never opens the file itself: the document reads it at the first
  // view update, falling back on the template scenario.
  commandLineScenarioPath_ = CommandLineScenario(arguments);

  doc_ = std::make_unique<COVDoc>(platform_, ov::GameFolderFor(programPath));
  frame_ = std::make_unique<CMainFrame>(*doc_, sets_);
  platform_.SetFrame(frame_.get());
  platform_.SetView(frame_->View());
  if (!frame_->View()) return false;
  // The framework's new-document step of every start.
  doc_->OnNewDocument();

  // Should the view's first update come before ours, it starts the same initialisation.
  QObject::connect(frame_->View(), &COVView::firstUpdate, frame_.get(),
                   [this] { frame_->FirstViewInitialise(commandLineScenarioPath_); });
  frame_->FirstViewInitialise(commandLineScenarioPath_);
  // The size to come back to from maximised, and what is shown where nothing maximises.
  if (const QScreen* screen = frame_->screen()) {
    const QRect area = screen->availableGeometry();
    frame_->resize(area.size() * 4 / 5);
    frame_->move(area.center() - frame_->rect().center());
  }
  frame_->showMaximized();
  return true;
}
