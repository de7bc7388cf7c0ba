#pragma once
// A machine with no desktop opener, as ShellOpen really meets it: no stand-in opener is
// installed and the search path holds an empty folder, so "xdg-open" cannot be started.
// Both are put back afterwards.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <utility>

#include "foundation/Shell.h"

class NoDesktopOpener {
 public:
  NoDesktopOpener() : previousOpener_(SetShellOpener({})), previousPath_(qgetenv("PATH")) {
    qputenv("PATH", QFile::encodeName(emptyFolder_.path()));
  }
  ~NoDesktopOpener() {
    qputenv("PATH", previousPath_);
    SetShellOpener(std::move(previousOpener_));
  }
  NoDesktopOpener(const NoDesktopOpener&) = delete;
  NoDesktopOpener& operator=(const NoDesktopOpener&) = delete;

 private:
  QTemporaryDir emptyFolder_;
  ShellOpener previousOpener_;
  QByteArray previousPath_;
};
