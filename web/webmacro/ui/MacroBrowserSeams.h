#pragma once
// What the macro windows read of the seams RunMacroBrowser's header installs.
#include <QString>

class QWebEngineProfile;

// Hands the profile to the installed hook, when there is one.
void ApplyMacroBrowserProfileHook(QWebEngineProfile* profile);
// The bureau server set by SetMacroBrowserBureauServer; "" when none.
QString MacroBrowserBureauServer();
