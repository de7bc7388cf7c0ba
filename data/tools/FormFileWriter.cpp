/*
 * Builds a folder of form files: it copies the source files and, for each .crd, writes a binary
 * .crf and .lgc from the text lists with the same base name. readFieldList and readRuleList parse
 * the lists into records, and a bad line stops the build with an EFormSource naming path and line.
 * fieldFileBytes and logicFileBytes then lay the records out as little-endian bytes. The order of
 * their put calls is the file format, so moving one changes the files.
 */
#include "FormFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

#include "platform/CodePage.h"
#include "platform/RegularFile.h"

namespace formfiles {

namespace {

// Writes the low byte first and keeps 16 bits, so counts and numbers have to stay within 65535.
void putU16(QByteArray& out, int value) {
  out += char(value & 0xFF);
  out += char((value >> 8) & 0xFF);
}

// Shifting the unsigned value gives the two's complement bytes of a negative number: -2 becomes FE
// FF FF FF.
void putI32(QByteArray& out, qint32 value) {
  const quint32 v = quint32(value);
  for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xFF);
}

// Writes a length byte and exactly room bytes, cut or padded with zeros, so the fields after it
// keep their offsets. "Name" with room 21 gives 4, the four letters and 17 zeros. A lengthByte of
// 0 or more replaces the stored length but leaves the text as it is.
void putShortString(QByteArray& out, const QString& text, int room, int lengthByte = -1) {
  QByteArray bytes = platform::toWindows1252(text).left(room);
  out += char(lengthByte >= 0 ? lengthByte : int(bytes.size()));
  bytes.append(QByteArray(room - bytes.size(), '\0'));
  out += bytes;
}

// Throws and never returns, so callers go on as if their value were good. They pass i + 1, since
// lines count from 1.
[[noreturn]] void fail(const QString& path, int line, const QString& what) {
  throw EFormSource(path + QStringLiteral(", line ") + QString::number(line) + QStringLiteral(": ") + what);
}

QStringList readLines(const QString& path) {
  const platform::FileBytes file = platform::readRegularFile(path);
  if (!file.Read) throw EFormSource(file.Why);
  // CR LF comes first in the pattern; otherwise each Windows line end would split twice and the
  // line numbers in messages would be wrong.
  return QString::fromUtf8(file.Bytes).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
}

// Turns a decimal number into hundredths, 4.25 into 425. Rounding matters: 4.35 * 100 comes out
// just below 435 in binary, and cutting it off would give 434. Empty text is an error here.
int coordinate(const QString& path, int line, const QString& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  if (!ok) fail(path, line, QStringLiteral("'") + text + QStringLiteral("' is not a number"));
  return int(std::nearbyint(value * 100.0));
}

// Empty text counts as 0, which is what lets optional columns be left out.
int integer(const QString& path, int line, const QString& text) {
  bool ok = false;
  const int value = text.trimmed().isEmpty() ? 0 : text.trimmed().toInt(&ok);
  if (!text.trimmed().isEmpty() && !ok) fail(path, line, QStringLiteral("'") + text + QStringLiteral("' is not a whole number"));
  return value;
}

// The position in the list is the number stored in the file, text 0 to circle 3, so the order must
// not change.
int kindOf(const QString& path, int line, const QString& word) {
  static const QStringList kinds{QStringLiteral("text"), QStringLiteral("check"), QStringLiteral("radio"),
                                 QStringLiteral("circle")};
  const int kind = int(kinds.indexOf(word.trimmed().toLower()));
  if (kind < 0) fail(path, line, QStringLiteral("'") + word + QStringLiteral("' is not text, check, radio or circle"));
  return kind;
}

// Replaces an existing file; a write that takes fewer bytes than given counts as a failure.
bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

}  // namespace

// Writes a 16-bit count and then the records, each starting with its own size. The fixed part
// takes 10 + 22 + 24 = 56 bytes; required and description bring it to 158, the next 8 bytes to 166
// and the label to 198. Those sums have to match the sizes tested below.
QByteArray fieldFileBytes(const std::vector<FieldRecord>& fields, int recordSize) {
  QByteArray out;
  putU16(out, int(fields.size()));
  for (const FieldRecord& field : fields) {
    // A field's own size, when above 0, goes before the common one, so one file can hold records
    // of different sizes.
    const int size = field.recordSize > 0 ? field.recordSize : recordSize;
    QByteArray record;
    putU16(record, size);
    putU16(record, field.number);
    putU16(record, field.page);
    putU16(record, field.kind);
    putU16(record, field.linked);
    putShortString(record, field.name, 21, field.nameLengthByte);
    for (int v : {field.left, field.top, field.right, field.bottom, field.originX, field.originY}) putI32(record, v);
    if (size == 158 || size == 166 || size == 198) {
      record += char(field.required ? 1 : 0);
      putShortString(record, field.description, 100);
    }
    if (size == 166 || size == 198) {
      putU16(record, field.maxLength);
      record += char(field.autoAdvance ? 1 : 0);
      record += char(0);
      putU16(record, field.caseConversion);
      putU16(record, field.filter);
    }
    if (size == 198) putShortString(record, field.label, 31);
    // Sizes other than the three above get the fixed part and zeros up to the size already
    // written: 60 means 56 bytes and 4 zeros.
    if (record.size() < size) record.append(QByteArray(size - record.size(), '\0'));
    out += record;
  }
  return out;
}

// Rules vary in length: 51 bytes of name, 2 of kind, 2 of count and 2 for each field number, so a
// rule with three fields takes 61.
QByteArray logicFileBytes(const std::vector<RuleRecord>& rules) {
  QByteArray out;
  putU16(out, int(rules.size()));
  for (const RuleRecord& rule : rules) {
    putShortString(out, rule.name, 50);
    putU16(out, rule.kind);
    putU16(out, int(rule.fields.size()));
    for (int number : rule.fields) putU16(out, number);
  }
  return out;
}

// number,page,kind,link,name,left,top,right,bottom,originx,originy,required,maxlength,
// autoadvance,case,filter,description: coordinates in the units of the .crd (tenths of an
// inch across, sixths down); an empty origin is the field's left + 0.2 and its top.
std::vector<FieldRecord> readFieldList(const QString& path) {
  std::vector<FieldRecord> fields;
  const QStringList lines = readLines(path);
  for (int i = 0; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    // Skipped lines still count in i, so messages give the line number an editor shows.
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    const QStringList v = line.split(QLatin1Char(','));
    if (v.size() < 9) fail(path, i + 1, QStringLiteral("a field needs at least number, page, kind, link, name and bounds"));
    // A missing column reads as empty text, so a line of nine columns is complete: numbers become
    // 0 and flags false.
    const auto at = [&](int k) { return k < v.size() ? v[k].trimmed() : QString(); };
    FieldRecord field;
    field.number = integer(path, i + 1, at(0));
    field.page = integer(path, i + 1, at(1));
    field.kind = kindOf(path, i + 1, at(2));
    field.linked = integer(path, i + 1, at(3));
    field.name = at(4);
    field.left = coordinate(path, i + 1, at(5));
    field.top = coordinate(path, i + 1, at(6));
    field.right = coordinate(path, i + 1, at(7));
    field.bottom = coordinate(path, i + 1, at(8));
    // Coordinates are already hundredths here, so 20 is 0.2 of a unit: a left of 1.5, held as 150,
    // gives 170.
    field.originX = at(9).isEmpty() ? field.left + 20 : coordinate(path, i + 1, at(9));
    field.originY = at(10).isEmpty() ? field.top : coordinate(path, i + 1, at(10));
    field.required = integer(path, i + 1, at(11)) != 0;
    field.maxLength = integer(path, i + 1, at(12));
    field.autoAdvance = integer(path, i + 1, at(13)) != 0;
    field.caseConversion = integer(path, i + 1, at(14));
    field.filter = integer(path, i + 1, at(15));
    // The description comes last and may contain commas, so everything from column 16 on is joined
    // again.
    field.description = v.size() > 16 ? QStringList(v.mid(16)).join(QLatin1Char(',')).trimmed() : QString();
    fields.push_back(field);
  }
  return fields;
}

// kind,name,numbers: kind "atleastone" or "ifanythenall", the field numbers separated by
// blanks.
std::vector<RuleRecord> readRuleList(const QString& path) {
  std::vector<RuleRecord> rules;
  const QStringList lines = readLines(path);
  for (int i = 0; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    const QStringList v = line.split(QLatin1Char(','));
    // Exactly three parts are accepted, so a rule's name can't contain a comma.
    if (v.size() != 3) fail(path, i + 1, QStringLiteral("a rule is kind, name and field numbers"));
    RuleRecord rule;
    const QString kind = v[0].trimmed().toLower();
    // The kind numbers 0 and 1 go into the .lgc file as they are.
    if (kind == QStringLiteral("atleastone")) rule.kind = 0;
    else if (kind == QStringLiteral("ifanythenall")) rule.kind = 1;
    else fail(path, i + 1, QStringLiteral("'") + v[0] + QStringLiteral("' is not atleastone or ifanythenall"));
    rule.name = v[1].trimmed();
    // Several blanks in a row count as one separator, and an empty list gives a rule without
    // fields.
    for (const QString& number : v[2].split(QLatin1Char(' '), Qt::SkipEmptyParts))
      rule.fields.push_back(integer(path, i + 1, number));
    rules.push_back(rule);
  }
  return rules;
}

// Lists and .md files stay behind as sources; other files are copied. The two folders must differ,
// because an existing destination file is deleted before the copy. An error ends the run at once
// and leaves what was already written in place.
void buildForms(const QString& sourceFolder, const QString& destinationFolder) {
  const QDir source(sourceFolder);
  if (!QDir().mkpath(destinationFolder)) throw EFormSource(QStringLiteral("Cannot create ") + destinationFolder);
  const QDir destination(destinationFolder);
  for (const QFileInfo& info : source.entryInfoList(QDir::Files)) {
    const QString suffix = info.suffix().toLower();
    if (suffix == QStringLiteral("fields") || suffix == QStringLiteral("rules") || suffix == QStringLiteral("md"))
      continue;
    // QFile::copy doesn't overwrite, so an earlier copy has to go first. The result isn't checked:
    // a missing file is fine, and one that can't be removed makes the copy fail.
    QFile::remove(destination.filePath(info.fileName()));
    if (!QFile::copy(info.filePath(), destination.filePath(info.fileName())))
      throw EFormSource(QStringLiteral("Cannot copy ") + info.filePath());
    if (suffix != QStringLiteral("crd")) continue;
    const QString base = info.completeBaseName();
    const QString fieldList = source.filePath(base + QStringLiteral(".fields"));
    const QString ruleList = source.filePath(base + QStringLiteral(".rules"));
    // A missing list counts as an empty one, so a .crd without lists still gets both files, each
    // holding just a count of 0.
    const std::vector<FieldRecord> fields =
        QFileInfo::exists(fieldList) ? readFieldList(fieldList) : std::vector<FieldRecord>();
    const std::vector<RuleRecord> rules = QFileInfo::exists(ruleList) ? readRuleList(ruleList) : std::vector<RuleRecord>();
    if (!writeFile(destination.filePath(base + QStringLiteral(".crf")), fieldFileBytes(fields)) ||
        !writeFile(destination.filePath(base + QStringLiteral(".lgc")), logicFileBytes(rules)))
      throw EFormSource(QStringLiteral("Cannot write the field files of ") + base);
  }
}

}  // namespace formfiles
