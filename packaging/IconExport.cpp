// ov_iconexport FOLDER: writes the program icon, drawn by the same code as the about box's,
// as FOLDER/<size>x<size>/apps/ostrovan.png for each size of the desktop's icon theme.
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <cstdio>

#include "app/ProgramIcon.h"

int main(int argc, char** argv) {
  // Pixmaps need an application, not a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = QGuiApplication::arguments();
  if (args.size() != 2) {
    std::fputs("usage: ov_iconexport FOLDER\n", stderr);
    return 2;
  }
  for (int size : {16, 32, 48, 64, 128, 256}) {
    const QString folder = QStringLiteral("%1/%2x%2/apps").arg(args.at(1)).arg(size);
    const QString file = folder + QStringLiteral("/ostrovan.png");
    if (!QDir().mkpath(folder) || !ov::ProgramIconPixmap(size).save(file, "PNG")) {
      std::fprintf(stderr, "ov_iconexport: cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  return 0;
}
