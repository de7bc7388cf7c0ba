/*
 * Puts the place before the description in a read error's message; both functions return the
 * exception for the caller to throw.
 */
#include "output/forms/FormFileError.h"

EFormFileError EFormFileError::AtLine(const QString& fileName, int line, const QString& what) {
  return EFormFileError(fileName + QStringLiteral(", line ") + QString::number(line) + QStringLiteral(": ") + what);
}

EFormFileError EFormFileError::InFile(const QString& fileName, const QString& what) {
  return EFormFileError(fileName + QStringLiteral(": ") + what);
}
