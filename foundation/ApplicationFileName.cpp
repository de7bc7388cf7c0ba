/*
 * Finds the program's file by trying the override name, then Qt, then the /proc link.
 */
#include "foundation/ApplicationFileName.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "platform/Paths.h"

namespace {
QString& fileNameOverride() {
  static QString name;
  return name;
}
}  // namespace

QString ApplicationFilePath() {
  if (!fileNameOverride().isEmpty()) return platform::programFolder() + fileNameOverride();
  // Qt can name the executable only once an application object exists.
  if (QCoreApplication::instance()) return QCoreApplication::applicationFilePath();
  return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

void SetApplicationFileName(const QString& name) { fileNameOverride() = name; }
