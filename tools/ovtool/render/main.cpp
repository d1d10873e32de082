// ovtool-render: the drawing half of "ovtool render", which runs it.

#include <QGuiApplication>
#include <QtGlobal>
#include <cstdio>
#include <string>
#include <vector>

#include "RenderPicture.h"

namespace {

// Qt's own notes about its surroundings (no runtime folder, no session) are not the
// command's business; only its serious errors reach standard error.
void QtMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::fprintf(stderr, "ovtool: %s\n", text.toLocal8Bit().constData());
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // The letters need a font database, which only an application object brings; the
  // offscreen platform brings one without a display. Qt sees only the program name, so
  // no argument is taken for one of its own options.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(QtMessages);
  int qtArgc = 1;
  QGuiApplication app(qtArgc, argv);
  return ov::tool::RenderMain(args);
}
