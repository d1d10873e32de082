#pragma once
// "ostrovan --startup-report [scenario]": the editor starts as usual, then says on standard
// output what it found (game folder, start scenario, the four sheets) and quits instead of
// showing its window. The install checks use it to see which game data an installed editor
// picks up; the option is not offered anywhere else.

#include <QStringList>
#include <string>

class COVApp;

namespace ov {

// True when the arguments ask for the report.
bool WantsStartupReport(const QStringList& arguments);

// Runs the start-up of `app` with the report, answering each message box the start-up shows
// (its text goes into the report). 0 when the window was made and nothing was reported
// as missing, else 1.
int RunStartupReport(COVApp& app, const QStringList& arguments, const std::string& programPath);

}  // namespace ov
