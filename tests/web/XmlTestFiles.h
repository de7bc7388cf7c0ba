#pragma once
// Writes small XML files for the tests that read files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

inline void WriteTestFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(bytes);
}

// A script file: <Macro><Commands> around the Command elements given.
inline QByteArray TestScriptText(const QByteArray& commands) {
  return "<?xml version=\"1.0\"?>\n<Macro>\n<Commands>\n" + commands + "</Commands>\n</Macro>\n";
}

inline void WriteTestScript(const QString& path, const QByteArray& commands) { WriteTestFile(path, TestScriptText(commands)); }

inline QByteArray TestCommandXml(int code, const QByteArray& elements = QByteArray()) {
  const QByteArray number = QByteArray::number(code);
  return "<Command><CommandType>" + number + "</CommandType><ObjectType>" + number + "</ObjectType>" + elements +
         "</Command>\n";
}
