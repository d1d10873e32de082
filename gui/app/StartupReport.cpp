/*
 * Runs the application's normal initialisation while a timer closes the message boxes it raises,
 * then prints "name: value" lines taken from the document and the bitmap sheets. The texts of
 * those boxes are printed last, and a single one is enough to make the exit code 1.
 */
#include "app/StartupReport.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>

#include "app/COVApp.h"
#include "app/UserGuide.h"
#include "model/COVDoc.h"
#include "view/CBitmapSets.h"

namespace ov {

bool WantsStartupReport(const QStringList& arguments) {
  return arguments.contains(QStringLiteral("--startup-report"));
}

int RunStartupReport(COVApp& app, const QStringList& arguments, const std::string& programPath) {
  // A message box would wait for a click that never comes: answer it and keep its text.
  QStringList messages;
  QTimer answer;
  answer.setInterval(10);
  // InitInstance blocks while a modal box is up, but the box's own event loop still delivers timer
  // events, so this handler can run and end it.
  QObject::connect(&answer, &QTimer::timeout, [&messages] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      messages << box->text();
      box->done(QMessageBox::Ok);
    }
  });
  answer.start();
  const bool started = app.InitInstance(arguments, programPath);
  answer.stop();

  std::string report;
  auto line = [&report](const std::string& name, const std::string& value) {
    report += name + ": " + value + "\n";
  };
  // The document and the sheets are read only after a successful start; a failed one prints just
  // the collected messages and returns 1.
  if (started) {
    const COVDoc& doc = app.doc();
    line("game folder", doc.gameFolder);
    line("working folder", doc.workingFolderName);
    line("opened scenario", doc.openedScenarioPath);
    line("field", std::to_string(doc.fieldWidth) + " x " + std::to_string(doc.fieldHeight));
    line("weapon 0", doc.weapons[0].name);
    line("user guide", ov::PathFromQString(ov::GuideFolderFor(ov::PathToQString(programPath))));
    for (int s = 0; s < CBitmapSets::sheetCount; ++s) {
      const auto sheet = static_cast<CBitmapSets::Sheet>(s);
      const QImage& image = app.bitmapSets().Image(sheet);
      line(CBitmapSets::FileName(sheet),
           std::to_string(image.width()) + " x " + std::to_string(image.height()));
    }
  }
  for (const QString& m : messages) line("message", m.toStdString());
  std::fputs(report.c_str(), stdout);
  std::fflush(stdout);
  return started && messages.isEmpty() ? 0 : 1;
}

}  // namespace ov
