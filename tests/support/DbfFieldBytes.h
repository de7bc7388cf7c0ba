#pragma once
// Byte surgery on a table's file, as a bad copy or a hand edit leaves it: its header's
// counts, a field's width, and text put straight into a field of every record.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QtEndian>
#include <algorithm>
#include <functional>

#include "FileBytes.h"

struct TDbfLayout {
  quint32 count = 0;
  quint16 headerLength = 0;
  quint16 recordLength = 0;
};

inline TDbfLayout layoutOf(const QByteArray& bytes) {
  const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
  return {qFromLittleEndian<quint32>(data + 4), qFromLittleEndian<quint16>(data + 8),
          qFromLittleEndian<quint16>(data + 10)};
}

// The width of the field as the table's header gives it, read from the file's bytes; -1
// when it has no such field.
inline int HeaderWidth(const QString& file, const QString& field) {
  const QByteArray bytes = readBytes(file);
  if (bytes.size() < 32) return -1;
  const quint16 headerLength = layoutOf(bytes).headerLength;
  for (int at = 32; at + 32 <= headerLength && bytes[at] != '\r'; at += 32)
    if (QString::fromLatin1(bytes.constData() + at).compare(field, Qt::CaseInsensitive) == 0) return uchar(bytes[at + 16]);
  return -1;
}

// Writes the text (blank-padded, cut to the width) into the field of every record.
inline void putInEveryRecord(const QString& file, const char* field, const QByteArray& text) {
  QByteArray bytes = readBytes(file);
  ASSERT_GE(bytes.size(), 32) << file.toStdString();
  const TDbfLayout layout = layoutOf(bytes);
  int offset = 1;
  for (int at = 32; at + 32 <= layout.headerLength && bytes[at] != '\r'; at += 32) {
    const int width = uchar(bytes[at + 16]);
    if (qstricmp(bytes.constData() + at, field) == 0) {
      for (quint32 r = 0; r < layout.count; ++r)
        bytes.replace(layout.headerLength + r * layout.recordLength + offset, width,
                      text.leftJustified(width, ' ', true));
      writeBytes(file, bytes);
      return;
    }
    offset += width;
  }
  FAIL() << field << " is not a field of " << file.toStdString();
}

// Changes the field's description in the header, as a hand edit of the header leaves it
// (the records stay as they are): `edit` gets its 32 bytes.
inline void editFieldDescription(const QString& file, const QString& field, const std::function<void(char*)>& edit) {
  QByteArray bytes = readBytes(file);
  ASSERT_GE(bytes.size(), 32) << file.toStdString();
  const quint16 headerLength = layoutOf(bytes).headerLength;
  for (int at = 32; at + 32 <= headerLength && bytes[at] != '\r'; at += 32) {
    const QString name = QString::fromLatin1(bytes.constData() + at, int(qstrnlen(bytes.constData() + at, 11)));
    if (name.compare(field, Qt::CaseInsensitive) != 0) continue;
    edit(bytes.data() + at);
    writeBytes(file, bytes);
    return;
  }
  FAIL() << field.toStdString() << " is not a field of " << file.toStdString();
}
// Its type letter, its name (at most 10 characters), its decimals.
inline void setFieldType(const QString& file, const QString& field, char type) {
  editFieldDescription(file, field, [type](char* description) { description[11] = type; });
}
inline void renameField(const QString& file, const QString& field, const QByteArray& name) {
  editFieldDescription(file, field, [name](char* description) {
    const QByteArray padded = name.leftJustified(11, '\0', true);
    std::copy(padded.begin(), padded.end(), description);
  });
}
inline void setFieldDecimals(const QString& file, const QString& field, int decimals) {
  editFieldDescription(file, field, [decimals](char* description) { description[17] = char(decimals); });
}
