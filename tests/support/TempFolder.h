#pragma once
// A fresh folder for one test, removed afterwards.
#include <QDir>
#include <QString>
#include <QTemporaryDir>

class TempFolder {
 public:
  TempFolder() { dir_.setAutoRemove(true); }
  // The folder with a trailing '/'.
  QString path() const { return dir_.path() + QLatin1Char('/'); }
  QString file(const QString& name) const { return dir_.filePath(name); }

 private:
  QTemporaryDir dir_;
};
