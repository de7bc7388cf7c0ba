#pragma once
// A desktop opener of the test's own, as ShellOpen really meets one: no stand-in opener is
// installed, and an "xdg-open" shell script stands first on the search path. The script
// writes what it was asked to open into a file beside it (one line per call), then runs
// the given shell text (for example "exit 3", as xdg-open ends when no program is set for
// a kind of file). Both are put back afterwards.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <utility>

#include "foundation/Shell.h"

class ScriptedDesktopOpener {
 public:
  explicit ScriptedDesktopOpener(const QByteArray& body)
      : previousOpener_(SetShellOpener({})), previousPath_(qgetenv("PATH")) {
    QFile script(folder_.filePath(QStringLiteral("xdg-open")));
    if (script.open(QIODevice::WriteOnly))
      script.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$(dirname \"$0\")/opened.txt\"\n" + body + "\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", QFile::encodeName(folder_.path()) + ':' + previousPath_);
  }
  ~ScriptedDesktopOpener() {
    qputenv("PATH", previousPath_);
    SetShellOpener(std::move(previousOpener_));
  }
  ScriptedDesktopOpener(const ScriptedDesktopOpener&) = delete;
  ScriptedDesktopOpener& operator=(const ScriptedDesktopOpener&) = delete;

  // What the script was asked to open, one line per call.
  QStringList opened() const {
    QFile file(folder_.filePath(QStringLiteral("opened.txt")));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

 private:
  QTemporaryDir folder_;
  ShellOpener previousOpener_;
  QByteArray previousPath_;
};
