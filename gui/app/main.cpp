// The editor program "ostrovan".
#include <QApplication>

#include "app/COVApp.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  COVApp::SetUpSettings();
  COVApp app;
  if (!app.InitInstance(QApplication::arguments(),
                        ov::PathFromQString(QApplication::applicationFilePath())))
    return 1;
  return application.exec();
}
