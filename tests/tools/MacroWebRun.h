#pragma once
// macrotool's "web" command: loads a loopback address in an offscreen browser, then runs a
// script on it as the macro browser does (the start notice "BROWSER_RUN" first, each
// completed page resuming the run), printing each callback and then the data-out list.
#include <QString>

// Exit: 0 done, 1 refused or not loaded, 2 halted. "/"-addresses go to the URL's origin;
// with serve, the tests' page server starts and a URL beginning "/" is taken on it.
int RunWebScript(const QString& url, const QString& folder, const QString& file, const QString& inFile, bool serve);
