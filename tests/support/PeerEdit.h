#pragma once
// Another xBase program changing a table in place (python3-dbf under the system's Python):
// the records are rewritten and the index is left as it was.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstdio>

// Records are numbered from 1; {"all"} changes every record. True when the change was made.
inline bool PeerEdit(const QString& table, const QString& field, const QString& value, const QStringList& records) {
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"),
               QStringList{QStringLiteral(KELVOR_SOURCE_DIR "/tests/support/peer_edit.py"), table, field, value} +
                   records);
  const bool done =
      python.waitForFinished(60000) && python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0;
  if (!done) std::fprintf(stderr, "%s\n", python.readAllStandardError().constData());
  return done;
}
