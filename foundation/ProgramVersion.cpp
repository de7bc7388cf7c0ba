/*
 * Hands the build's version macro to Qt's application object.
 */
#include "foundation/ProgramVersion.h"

#include <QCoreApplication>

QString ProgramVersion() { return QStringLiteral(KELVOR_VERSION); }

void SetProgramVersion() { QCoreApplication::setApplicationVersion(ProgramVersion()); }
