#pragma once
// Whole-file reads and writes for test fixtures.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

// The file's bytes; empty when it cannot be read.
inline QByteArray readBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the file (making its folder when missing); a failure fails the test.
inline void writeBytes(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
    ADD_FAILURE() << "cannot write " << path.toStdString();
}

// 8-bit text, as the program's INI files and tables hold it.
inline QString readText(const QString& path) { return QString::fromLatin1(readBytes(path)); }
inline void writeText(const QString& path, const QString& text) { writeBytes(path, text.toLatin1()); }
