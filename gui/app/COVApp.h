#pragma once
// The application object: settings, the command line, and the one document, main
// window and view of the run, created and started in order.

#include <QStringList>
#include <memory>
#include <string>

#include "app/QtPlatform.h"
#include "view/CBitmapSets.h"

class CMainFrame;
class COVDoc;

class COVApp {
 public:
  COVApp();
  ~COVApp();
  COVApp(const COVApp&) = delete;
  COVApp& operator=(const COVApp&) = delete;

  // The settings location every run shares; the recent-file list lives there.
  static void SetUpSettings();

  // The scenario named on the command line (the arguments after the program's own
  // name, Qt's options already taken out), or "" when none is named.
  static std::string CommandLineScenario(const QStringList& arguments);

  // Creates the document, the main window and its view, runs the first-view
  // initialisation and shows the window maximised. `programPath` locates the game
  // folder. False when the window could not be made.
  bool InitInstance(const QStringList& arguments, const std::string& programPath);

  const std::string& commandLineScenarioPath() const { return commandLineScenarioPath_; }
  COVDoc& doc() { return *doc_; }
  CMainFrame& frame() { return *frame_; }
  CBitmapSets& bitmapSets() { return sets_; }
  ov::QtPlatform& platform() { return platform_; }

 private:
  // Declared in the order they must be built; the document outlives the window.
  ov::QtPlatform platform_;
  CBitmapSets sets_;
  std::unique_ptr<COVDoc> doc_;
  std::unique_ptr<CMainFrame> frame_;
  std::string commandLineScenarioPath_;
};
