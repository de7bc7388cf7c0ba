/*
 * Turns the CSV files of a folder into checked tables ready for writing. readRateBookSources lists
 * the files, readTableSource loads one as UTF-8, and parseTableSource walks its lines in a fixed
 * order: field header, then tags, then rows, because tags and rows are checked against the columns
 * read before them. The splitting and column helpers report through an error string,
 * normalizeValue throws without a position, and parseTableSource turns both into an
 * ERateBookSource with file and line. Reading stops at the first problem, so a caller gets either
 * the whole list or an exception.
 */
#include "RateBookSource.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include "platform/CodePage.h"
#include "platform/RegularFile.h"

namespace ratebook {

namespace {

constexpr int kMaxNameLength = 10;
constexpr int kMaxCharWidth = 254;
constexpr int kMaxNumberWidth = 20;

// Throws in every case, so code after a failed check can rely on the check having passed.
[[noreturn]] void fail(const QString& file, int line, const QString& message) {
  throw ERateBookSource(QStringLiteral("%1, line %2: %3").arg(file).arg(line).arg(message));
}

bool isValidName(const QString& name) {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
  return name.size() <= kMaxNameLength && re.match(name).hasMatch();
}

// One CSV record: fields split at commas; a field in double quotes keeps its blanks and
// commas ("" stands for one quote); an unquoted field loses surrounding blanks.
QStringList splitRecord(const QString& line, QString* error) {
  // The caller tells success by the error string, which it must pass in empty: the list is empty
  // after an error, while a good line yields at least one field. For example, a, "x, ""y""" ,
  // gives three fields: a, then x, "y", then an empty one for the trailing comma.
  QStringList fields;
  int i = 0;
  const int n = line.size();
  while (true) {
    while (i < n && line[i] == QLatin1Char(' ')) ++i;
    QString field;
    if (i < n && line[i] == QLatin1Char('"')) {
      ++i;
      bool closed = false;
      while (i < n) {
        if (line[i] == QLatin1Char('"')) {
          if (i + 1 < n && line[i + 1] == QLatin1Char('"')) {
            field += QLatin1Char('"');
            i += 2;
            continue;
          }
          closed = true;
          ++i;
          break;
        }
        field += line[i++];
      }
      if (!closed) {
        *error = QStringLiteral("a quoted value is not closed");
        return {};
      }
      while (i < n && line[i] == QLatin1Char(' ')) ++i;
      if (i < n && line[i] != QLatin1Char(',')) {
        *error = QStringLiteral("text follows a quoted value");
        return {};
      }
    } else {
      const int start = i;
      while (i < n && line[i] != QLatin1Char(',')) {
        if (line[i] == QLatin1Char('"')) {
          *error = QStringLiteral("a double quote inside an unquoted value");
          return {};
        }
        ++i;
      }
      field = line.mid(start, i - start).trimmed();
    }
    fields << field;
    // The end is tested after a field is stored, so a line ending in a comma goes round once more
    // and adds an empty last field.
    if (i >= n) break;
    ++i;  // the comma
  }
  return fields;
}

// Reads one header entry such as RATE:N:8:3, a number 8 wide with 3 decimals. On a problem it sets
// the error and returns a half-filled column, so the caller must look at the error first; the last
// check also needs the string empty on entry.
ColumnSpec parseColumn(const QString& text, QString* error) {
  const QStringList parts = text.trimmed().split(QLatin1Char(':'));
  ColumnSpec column;
  if (parts.size() < 3 || parts.size() > 4) {
    *error = QStringLiteral("column \"%1\" is not NAME:TYPE:WIDTH:DECIMALS").arg(text.trimmed());
    return column;
  }
  column.name = parts[0].trimmed();
  if (!isValidName(column.name)) {
    *error = QStringLiteral("\"%1\" is not a field name (a letter, then letters, digits or _, "
                            "at most %2 characters)")
                 .arg(column.name)
                 .arg(kMaxNameLength);
    return column;
  }
  const QString type = parts[1].trimmed().toUpper();
  // The size test comes first because type[0] needs a character, which CODE::5 does not give.
  if (type.size() != 1 || !QStringLiteral("CNFLD").contains(type[0])) {
    *error = QStringLiteral("column %1: type \"%2\" is not one of C, N, F, L, D").arg(column.name, type);
    return column;
  }
  column.type = type[0].toLatin1();
  bool ok = false;
  column.width = parts[2].trimmed().toInt(&ok);
  if (!ok) {
    *error = QStringLiteral("column %1: width \"%2\" is not a number").arg(column.name, parts[2]);
    return column;
  }
  if (parts.size() == 4) {
    column.decimals = parts[3].trimmed().toInt(&ok);
    if (!ok || column.decimals < 0) {
      *error = QStringLiteral("column %1: decimals \"%2\" is not a number").arg(column.name, parts[3]);
      return column;
    }
  }
  switch (column.type) {
    case 'C':
      if (column.width < 1 || column.width > kMaxCharWidth)
        *error = QStringLiteral("column %1: a character width is 1 to %2").arg(column.name).arg(kMaxCharWidth);
      break;
    case 'N':
    case 'F':
      // A number with decimals needs room for the point and at least one digit before it: width 5
      // takes 3 decimals (0.123) and refuses 4.
      if (column.width < 1 || column.width > kMaxNumberWidth)
        *error = QStringLiteral("column %1: a number width is 1 to %2").arg(column.name).arg(kMaxNumberWidth);
      else if (column.decimals > 0 && column.decimals > column.width - 2)
        *error = QStringLiteral("column %1: %2 decimals do not fit a width of %3")
                     .arg(column.name)
                     .arg(column.decimals)
                     .arg(column.width);
      // Returns past the check after the switch, which refuses decimals for the other types.
      return column;
    case 'L':
      if (column.width != 1) *error = QStringLiteral("column %1: a logical is 1 wide").arg(column.name);
      break;
    case 'D':
      if (column.width != 8) *error = QStringLiteral("column %1: a date is 8 wide").arg(column.name);
      break;
  }
  if (error->isEmpty() && column.decimals != 0)
    *error = QStringLiteral("column %1: only numbers have decimals").arg(column.name);
  return column;
}

// The field names a tag expression refers to (function names and numbers left out).
QStringList expressionFields(const QString& expression) {
  // Each word that is not a listed function counts as a field: STR(AGE,3)+CODE gives AGE and CODE.
  // A tag using another function needs it in the set, or parseTableSource looks the word up as a
  // field.
  static const QRegularExpression word(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
  static const QSet<QString> functions = {QStringLiteral("STR"), QStringLiteral("UPPER"),
                                          QStringLiteral("DTOS")};
  QStringList names;
  for (auto it = word.globalMatch(expression); it.hasNext();) {
    const QString name = it.next().captured();
    if (!functions.contains(name.toUpper())) names << name;
  }
  return names;
}

}  // namespace

QString TableSource::dbfFileName() const {
  const bool upper = tableName == tableName.toUpper();
  return tableName + (upper ? QStringLiteral(".DBF") : QStringLiteral(".dbf"));
}

int TableSource::columnIndex(const QString& name) const {
  for (int i = 0; i < columns.size(); ++i)
    if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QString normalizeValue(const ColumnSpec& column, const QString& value) {
  switch (column.type) {
    case 'C': {
      // Counts UTF-16 units, which equal the stored bytes for text that passes the Windows-1252
      // check below, a code page with one byte per character.
      if (value.size() > column.width)
        throw ERateBookSource(QStringLiteral("column %1: \"%2\" is longer than %3 characters")
                                  .arg(column.name, value)
                                  .arg(column.width));
      for (const QChar c : value)
        if (c.unicode() < 0x20)
          throw ERateBookSource(QStringLiteral("column %1: a control character in \"%2\"").arg(column.name, value));
      // Converted there and back, because a value that does not return unchanged would be stored
      // altered.
      const QByteArray bytes = platform::toWindows1252(value);
      if (platform::fromWindows1252(bytes) != value)
        throw ERateBookSource(
            QStringLiteral("column %1: \"%2\" holds a character Windows-1252 cannot store").arg(column.name, value));
      return value;
    }
    case 'N':
    case 'F': {
      if (value.isEmpty()) return value;
      // Digits are required before the point but not after it: 5. passes, .5 does not. Exponents
      // and thousands separators are refused.
      static const QRegularExpression number(QStringLiteral("^([+-]?)([0-9]+)(?:\\.([0-9]*))?$"));
      const auto m = number.match(value);
      if (!m.hasMatch())
        throw ERateBookSource(QStringLiteral("column %1: \"%2\" is not a number").arg(column.name, value));
      // The parts are handled as text, so no binary rounding creeps in. With one decimal, -007.50
      // loses two leading zeros and one trailing zero and becomes -7.5.
      QString whole = m.captured(2);
      QString fraction = m.captured(3);
      while (whole.size() > 1 && whole.startsWith(QLatin1Char('0'))) whole.remove(0, 1);
      while (fraction.size() > column.decimals && fraction.endsWith(QLatin1Char('0'))) fraction.chop(1);
      // Only surplus zeros were dropped, so digits left over here carry value: 1.25 in a column
      // with one decimal is refused, not rounded.
      if (fraction.size() > column.decimals)
        throw ERateBookSource(QStringLiteral("column %1: \"%2\" has more than %3 decimals")
                                  .arg(column.name, value)
                                  .arg(column.decimals));
      fraction = fraction.leftJustified(column.decimals, QLatin1Char('0'));
      // A negative zero loses its sign, so -0.00 is stored as 0.00 with two decimals; a plus sign
      // is dropped as well.
      const bool zero = whole == QLatin1String("0") && !fraction.contains(QRegularExpression(QStringLiteral("[1-9]")));
      QString text = (m.captured(1) == QLatin1String("-") && !zero ? QStringLiteral("-") : QString()) + whole;
      if (column.decimals > 0) text += QLatin1Char('.') + fraction;
      if (text.size() > column.width)
        throw ERateBookSource(QStringLiteral("column %1: \"%2\" does not fit a width of %3")
                                  .arg(column.name, value)
                                  .arg(column.width));
      return text;
    }
    case 'L': {
      const QString v = value.toUpper();
      if (v.isEmpty()) return v;
      if (v == QLatin1String("T") || v == QLatin1String("Y")) return QStringLiteral("T");
      if (v == QLatin1String("F") || v == QLatin1String("N")) return QStringLiteral("F");
      throw ERateBookSource(QStringLiteral("column %1: \"%2\" is not T or F").arg(column.name, value));
    }
    case 'D': {
      if (value.isEmpty()) return value;
      // The pattern fixes the digit count and the separators, and the date check refuses days that
      // do not exist, such as 2023-02-30. 2024-02-29 becomes 20240229.
      static const QRegularExpression iso(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
      const QDate date = QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
      if (!iso.match(value).hasMatch() || !date.isValid())
        throw ERateBookSource(QStringLiteral("column %1: \"%2\" is not a date (yyyy-mm-dd)").arg(column.name, value));
      return date.toString(QStringLiteral("yyyyMMdd"));
    }
  }
  throw ERateBookSource(QStringLiteral("column %1: unknown type").arg(column.name));
}

TableSource parseTableSource(const QString& fileName, const QString& text) {
  TableSource table;
  table.filePath = fileName;
  table.tableName = QFileInfo(fileName).completeBaseName();
  static const QRegularExpression tableName(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,7}$"));
  if (!tableName.match(table.tableName).hasMatch())
    fail(fileName, 1,
         QStringLiteral("\"%1\" is not a table name (a letter, then letters, digits or _, at most 8 characters)")
             .arg(table.tableName));

  QString body = text;
  // A byte order mark left in place would become part of the first column's name and fail the name
  // check.
  if (body.startsWith(QChar(0xFEFF))) body.remove(0, 1);
  const QStringList lines = body.split(QLatin1Char('\n'));
  bool haveHeader = false;
  QSet<QString> tagNames;
  for (int index = 0; index < lines.size(); ++index) {
    const int lineNo = index + 1;
    QString line = lines[index];
    // Files with CRLF endings leave a return at the end; after a closing quote splitRecord would
    // reject it as text.
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    // In a table with a single column an empty value must therefore be written as "", or its row
    // is skipped.
    if (line.trimmed().isEmpty()) continue;

    if (!haveHeader) {
      if (line.startsWith(QLatin1Char('#')))
        fail(fileName, lineNo, QStringLiteral("the first line must be the field header"));
      QSet<QString> names;
      for (const QString& part : line.split(QLatin1Char(','))) {
        QString error;
        const ColumnSpec column = parseColumn(part, &error);
        if (!error.isEmpty()) fail(fileName, lineNo, error);
        if (names.contains(column.name.toUpper()))
          fail(fileName, lineNo, QStringLiteral("field %1 is named twice").arg(column.name));
        names.insert(column.name.toUpper());
        table.columns << column;
      }
      haveHeader = true;
      continue;
    }

    if (line.startsWith(QLatin1String("#tag")) && (line.size() == 4 || line[4].isSpace())) {
      if (!table.rows.isEmpty())
        fail(fileName, lineNo, QStringLiteral("tags must come before the first row"));
      const QString rest = line.mid(4).trimmed();
      // The rest is already trimmed, so a blank found here has an expression after it: "BYAGE
      // STR(AGE,3)" splits into BYAGE and STR(AGE,3).
      const qsizetype blank = rest.indexOf(QRegularExpression(QStringLiteral("\\s")));
      if (blank < 0) fail(fileName, lineNo, QStringLiteral("a tag line is \"#tag NAME EXPRESSION\""));
      TagSpec tag{rest.left(blank), rest.mid(blank).trimmed(), lineNo};
      if (!isValidName(tag.name)) fail(fileName, lineNo, QStringLiteral("\"%1\" is not a tag name").arg(tag.name));
      if (tagNames.contains(tag.name.toUpper()))
        fail(fileName, lineNo, QStringLiteral("tag %1 is named twice").arg(tag.name));
      // Only the field names are checked; whether the expression can be indexed shows when
      // writeTable builds the index.
      for (const QString& field : expressionFields(tag.expression))
        if (table.columnIndex(field) < 0)
          fail(fileName, lineNo, QStringLiteral("tag %1 names the unknown field %2").arg(tag.name, field));
      tagNames.insert(tag.name.toUpper());
      table.tags << tag;
      continue;
    }
    // A row whose first value begins with # has to quote it, or it is skipped as a comment.
    if (line.startsWith(QLatin1Char('#'))) continue;  // a comment

    QString error;
    const QStringList values = splitRecord(line, &error);
    if (!error.isEmpty()) fail(fileName, lineNo, error);
    if (values.size() != table.columns.size())
      fail(fileName, lineNo,
           QStringLiteral("%1 values where the header has %2 fields").arg(values.size()).arg(table.columns.size()));
    SourceRow row;
    row.line = lineNo;
    for (int c = 0; c < values.size(); ++c) {
      try {
        row.values << normalizeValue(table.columns[c], values[c]);
      } catch (const ERateBookSource& e) {
        fail(fileName, lineNo, e.Message());
      }
    }
    table.rows << row;
  }
  if (!haveHeader) fail(fileName, 1, QStringLiteral("the file is empty (it needs at least the field header)"));
  return table;
}

TableSource readTableSource(const QString& filePath) {
  const platform::FileBytes file = platform::readRegularFile(filePath);
  if (!file.Read) throw ERateBookSource(QStringLiteral("%1: cannot be read (%2)").arg(filePath, file.Reason));
  const QByteArray bytes = file.Bytes;
  // Qt replaces malformed bytes with the replacement character, which is how bad encoding is
  // recognised; a file that really contains that character is refused as well.
  const QString text = QString::fromUtf8(bytes);
  if (text.contains(QChar::ReplacementCharacter))
    throw ERateBookSource(QStringLiteral("%1: is not UTF-8 text").arg(filePath));
  return parseTableSource(filePath, text);
}

QList<TableSource> readRateBookSources(const QString& folder) {
  const QDir dir(folder);
  if (!dir.exists()) throw ERateBookSource(QStringLiteral("%1: no such folder").arg(folder));
  const QStringList names = dir.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
  if (names.isEmpty()) throw ERateBookSource(QStringLiteral("%1: holds no .csv table").arg(folder));
  QList<TableSource> tables;
  QSet<QString> seen;
  for (const QString& name : names) {
    TableSource table = readTableSource(dir.filePath(name));
    // Where the file system tells case apart, rates.csv and RATES.csv can both exist. They would
    // be one table to writeTable, which removes old files without regard to case, so the second
    // would replace the first.
    if (seen.contains(table.tableName.toUpper()))
      throw ERateBookSource(QStringLiteral("%1: a second file for table %2").arg(dir.filePath(name), table.tableName));
    seen.insert(table.tableName.toUpper());
    tables << std::move(table);
  }
  return tables;
}

}  // namespace ratebook
