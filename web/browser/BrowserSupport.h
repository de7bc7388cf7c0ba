#pragma once
// The start-up of the browser suite, run by main and by each browser test before the
// application object exists: Chromium's sandbox cannot run as root, the shared OpenGL
// contexts must be asked for before the application starts, and Chromium takes its
// proxy from the command line at start.
#include <QString>

#include "web/browser/BrowserOptions.h"

void BrowserSuiteStartup(const TProxySettings& proxy = TProxySettings());

// "Qt WebEngine <version>, Chromium <version>": what stands in for the platform's
// operating-system and browser version tests.
QString BrowserVersions();
// Writes the versions to the application log, when there is one.
void LogBrowserVersions();
