#pragma once
#include <QString>
#include <QStringList>
#include <functional>
class TMacro;
// The macro's OnCallback: sender, identifier, data-in list (may be null), data-out list.
using TMacroBrowserCallback = std::function<void(TMacro& macro, const QString& identifier, QStringList* dataIn, QStringList* dataOut)>;
void RunMacroBrowser(const QString& scriptsFolder, const QString& scriptID, QStringList& dataIn, QStringList& dataOut,
                     qint32 scriptKind, TMacroBrowserCallback callback, int startStep, const QString& caption,
                     quint8 unused, bool showChooser, bool autoPlay, bool closeWhenFinished, bool askToClose,
                     bool followNewWindow, bool handleBackspace);
// Seams for tests and tools (both optional): the browser profile of each macro window is
// handed to the hook before the first page (tests install their loopback request
// interceptor there), and an override of the bureau server (else the "BureauServer" setting
// of section "Web" of the program's INI file, as TWebMacro reads it today).
void SetMacroBrowserProfileHook(std::function<void(class QWebEngineProfile*)> hook);
void SetMacroBrowserBureauServer(const QString& server);  // empty: the INI setting
