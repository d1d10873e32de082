// The editor program "ostrovan".
#include <QApplication>

#include "app/COVApp.h"
#include "app/StartupReport.h"

// Prepares the settings before the application object is built, then either returns the start-up
// report's code without entering the event loop, or starts the editor and runs it.
int main(int argc, char** argv) {
  QApplication application(argc, argv);
  COVApp::SetUpSettings();
  COVApp app;
  const std::string programPath = ov::PathFromQString(QApplication::applicationFilePath());
  if (ov::WantsStartupReport(QApplication::arguments()))
    return ov::RunStartupReport(app, QApplication::arguments(), programPath);
  if (!app.InitInstance(QApplication::arguments(), programPath)) return 1;
  return application.exec();
}
