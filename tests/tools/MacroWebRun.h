#pragma once
// macrotool's "web" command: the macro window (RunMacroBrowser, auto-play, closing when
// finished) loads a loopback address offscreen and runs a script on it, printing each
// callback (the start notice "BROWSER_RUN" first) and then the data-out list. Every dialog
// is answered as "run" answers it: boxes go to standard error, questions get No, the
// data-collection form closes with Done, other windows are cancelled.
#include <QString>

// Exit: 0 done, 1 refused or not loaded, 2 halted. "/"-addresses go to the URL's origin;
// with serve, the tests' page server starts and a URL beginning "/" is taken on it.
int RunWebScript(const QString& url, const QString& folder, const QString& file, const QString& inFile, bool serve);
