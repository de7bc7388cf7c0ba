/*
 * Holds an INI file in memory as sections of entries in file order and writes it back whole. load
 * reads and parses the file, and the Read methods search the parsed copy. The methods that write
 * or erase first reload the copy if the file has changed on disk, then change it and hand the old
 * sections to commit. With write-through on, commit writes at once through UpdateFile and puts the
 * old sections back if that fails. Comments and stray lines are entries with an empty key, so they
 * survive a rewrite but no lookup finds them.
 */
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <limits>
#include <sys/stat.h>

#include "platform/AtomicWrite.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"

namespace platform {
namespace {

bool hasLineBreak(const QString& text) {
  return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The system's reader drops one pair of matching quotes around a value.
QString unquoted(const QString& value) {
  // At least two characters, so that a lone quote is not taken for both ends of a pair.
  if (value.size() >= 2) {
    const QChar first = value.front();
    if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
      return value.mid(1, value.size() - 2);
  }
  return value;
}

// Accepts a sign and then decimal, 0x or $ digits: "$1F" is 31 and "-0x10" is -16. On failure
// result is left alone.
bool parseInteger(QString text, int& result) {
  text = text.trimmed();
  bool negative = false;
  if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+'))) {
    negative = text.front() == QLatin1Char('-');
    text.remove(0, 1);
  }
  int base = 10;
  if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
    base = 16;
    text.remove(0, 2);
  } else if (text.startsWith(QLatin1Char('$'))) {
    base = 16;
    text.remove(0, 1);
  }
  // toLongLong would take a second sign, letting "-+5" through.
  if (text.isEmpty() || text.front() == QLatin1Char('-') || text.front() == QLatin1Char('+')) return false;
  bool ok = false;
  // Read as 64 bits because -2147483648 has a magnitude one too large for int; the range is
  // checked with the sign applied.
  const qint64 magnitude = text.toLongLong(&ok, base);
  if (!ok) return false;
  const qint64 value = negative ? -magnitude : magnitude;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
  result = int(value);
  return true;
}

// Tells whether the file is still the one last read or written. The -1 values stand for a file
// stat cannot find, so its appearing or vanishing counts as a change too.
struct DiskStamp {
  qint64 inode = -1, size = -1, modifiedNs = -1;
};

DiskStamp stampOf(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
  return {qint64(st.st_ino), qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

}  // namespace

// A value with its own matching quotes would lose them on reading, so a second pair goes round it;
// other values come back unchanged.
QString protectQuotes(const QString& value) {
  return unquoted(value).size() != value.size() ? QLatin1Char('"') + value + QLatin1Char('"') : value;
}

QString iniFilePath(const QString& fileName) {
  if (fileName.isEmpty()) return {};
  // A ':' in second place marks a drive letter; such a name, or one with a path separator, is not
  // placed in the Windows folder.
  bool bare = !(fileName.size() >= 2 && fileName[1] == QLatin1Char(':'));
  for (const QChar c : fileName)
    if (isPathSeparator(c)) bare = false;
  return resolveCaseInsensitive(bare ? windowsFolder() + fileName : fileName);
}

IniFile::IniFile(const QString& fileName) : IniFile(fileName, true) {}

IniFile::IniFile(const QString& fileName, bool writeThrough)
    : fileName_(iniFilePath(fileName)), writeThrough_(writeThrough) {
  load();
}

void IniFile::FailNextWriteHalfway() { failNextAtomicWriteHalfway(); }

void IniFile::ClearStatus() {
  status_ = Status::Ok;
  error_.clear();
}

void IniFile::fail(Status status, const QString& message) {
  status_ = status;
  error_ = message;
}

void IniFile::load() {
  preamble_.clear();
  bareLineFeeds_ = false;
  sections_.clear();
  unreadable_ = false;
  // Stamped before reading: a change made between the two then shows as a difference at the next
  // check instead of going unnoticed.
  const DiskStamp stamp = stampOf(fileName_);
  diskSize_ = stamp.size;
  diskModified_ = stamp.modifiedNs;
  diskInode_ = stamp.inode;
  if (fileName_.isEmpty()) return;
  const FileBytes file = readRegularFile(fileName_);
  if (file.Missing) return;  // no file yet: empty
  if (!file.Read) {
    // Remembered so that UpdateFile does not replace contents that were never read with an empty
    // copy.
    unreadable_ = true;
    fail(Status::ReadError, file.Why);
    return;
  }
  parse(fromWindows1252(file.Bytes));
}

void IniFile::parse(const QString& text) {
  // A file whose lines end in a bare LF keeps them on rewrite (others read it as it was).
  const qsizetype firstBreak = text.indexOf(QLatin1Char('\n'));
  bareLineFeeds_ = firstBreak >= 0 && (firstBreak == 0 || text.at(firstBreak - 1) != QLatin1Char('\r'));
  Section* current = nullptr;
  for (QString line : text.split(QLatin1Char('\n'))) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    const QString trimmed = line.trimmed();
    // Blank lines are dropped; Text puts its own between sections.
    if (trimmed.isEmpty()) continue;
    if (trimmed.startsWith(QLatin1Char('['))) {
      const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
      const QString name = (close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1)).trimmed();
      current = findSection(name);  // a repeated section adds to the first one
      if (!current) {
        sections_.append(Section{name, {}});
        // Taken after the append, which may move the sections in memory.
        current = &sections_.last();
      }
      continue;
    }
    Entry entry;
    const qsizetype eq = trimmed.indexOf(QLatin1Char('='));
    // A name is needed before the '=': "a = b" gives key a and value b, while ";a=b" and "=b" are
    // kept whole as keyless lines.
    if (!trimmed.startsWith(QLatin1Char(';')) && eq > 0 && !trimmed.left(eq).trimmed().isEmpty()) {
      entry.key = trimmed.left(eq).trimmed();
      entry.value = trimmed.mid(eq + 1).trimmed();
    } else {
      entry.value = trimmed;  // comment or stray line: kept as it is
    }
    // Lines ahead of the first section go to the preamble, which lookups do not search.
    if (current)
      current->entries.append(entry);
    else
      preamble_.append(entry.key.isEmpty() ? entry.value : trimmed);
  }
}

const IniFile::Section* IniFile::findSection(const QString& name) const {
  for (const Section& s : sections_)
    if (sameName(s.name, name)) return &s;
  return nullptr;
}

IniFile::Section* IniFile::findSection(const QString& name) {
  for (Section& s : sections_)
    if (sameName(s.name, name)) return &s;
  return nullptr;
}

// The first of several equal keys wins, and WriteString changes that same one.
const IniFile::Entry* IniFile::findEntry(const Section& section, const QString& key) {
  for (const Entry& e : section.entries)
    if (!e.key.isEmpty() && sameName(e.key, key)) return &e;
  return nullptr;
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const {
  const Section* s = findSection(section.trimmed());
  const Entry* e = s ? findEntry(*s, key.trimmed()) : nullptr;
  return e ? unquoted(e->value) : defaultValue;
}

// A missing, empty, malformed or out-of-range value gives the default.
int IniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const {
  int value = 0;
  return parseInteger(ReadString(section, key, QString()), value) ? value : defaultValue;
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

// A repeated key is listed once: only the entry findEntry would return is kept.
QStringList IniFile::ReadSection(const QString& section) const {
  QStringList keys;
  if (const Section* s = findSection(section.trimmed()))
    for (const Entry& e : s->entries)
      if (!e.key.isEmpty() && findEntry(*s, e.key) == &e) keys << e.key;
  return keys;
}

QStringList IniFile::ReadSections() const {
  QStringList names;
  for (const Section& s : sections_) names << s.name;
  return names;
}

QStringList IniFile::ReadSectionValues(const QString& section) const {
  QStringList lines;
  if (const Section* s = findSection(section.trimmed()))
    for (const Entry& e : s->entries)
      if (!e.key.isEmpty() && findEntry(*s, e.key) == &e) lines << e.key + QLatin1Char('=') + unquoted(e.value);
  return lines;
}

bool IniFile::SectionExists(const QString& section) const { return findSection(section.trimmed()) != nullptr; }

bool IniFile::ValueExists(const QString& section, const QString& key) const {
  const Section* s = findSection(section.trimmed());
  return s && findEntry(*s, key.trimmed());
}

// Without write-through, changes wait in memory and a reload would discard them, so the check is
// skipped. Otherwise load may replace sections_, so pointers into it must be fetched after this
// call.
void IniFile::refreshIfChangedOnDisk() {
  if (!writeThrough_) return;
  const DiskStamp now = stampOf(fileName_);
  if (now.inode != diskInode_ || now.size != diskSize_ || now.modifiedNs != diskModified_) load();
}

bool IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
  const QString sectionName = section.trimmed();
  const QString keyName = key.trimmed();
  // These would not read back as written: ']' ends a section name early, '=' splits the key, a
  // leading '[' or ';' makes the line a header or a comment, and a line break starts a new line.
  if (sectionName.isEmpty() || sectionName.contains(QLatin1Char(']')) || hasLineBreak(sectionName) ||
      keyName.isEmpty() || keyName.contains(QLatin1Char('=')) || keyName.startsWith(QLatin1Char('[')) ||
      keyName.startsWith(QLatin1Char(';')) || hasLineBreak(keyName) || hasLineBreak(value)) {
    fail(Status::InvalidName,
         QStringLiteral("Cannot write [%1] %2 to %3: the name or value cannot be stored in an INI file")
             .arg(sectionName, keyName, fileName_));
    return false;
  }
  refreshIfChangedOnDisk();
  // Copied after the reload, so that undoing a failed write keeps what others wrote.
  const QList<Section> before = sections_;
  Section* s = findSection(sectionName);
  if (!s) {
    sections_.append(Section{sectionName, {}});
    s = &sections_.last();
  }
  bool replaced = false;
  for (Entry& e : s->entries) {
    if (!e.key.isEmpty() && sameName(e.key, keyName)) {
      e.value = value;
      replaced = true;
      break;
    }
  }
  if (!replaced) s->entries.append(Entry{keyName, value});
  return commit(before);
}

bool IniFile::WriteInteger(const QString& section, const QString& key, int value) {
  return WriteString(section, key, QString::number(value));
}

bool IniFile::WriteBool(const QString& section, const QString& key, bool value) {
  return WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

// Erasing a section that is not there succeeds without writing the file.
bool IniFile::EraseSection(const QString& section) {
  refreshIfChangedOnDisk();
  const QList<Section> before = sections_;
  const auto removed = sections_.removeIf([&](const Section& s) { return sameName(s.name, section.trimmed()); });
  return removed == 0 || commit(before);
}

bool IniFile::DeleteKey(const QString& section, const QString& key) {
  refreshIfChangedOnDisk();
  const QList<Section> before = sections_;
  Section* s = findSection(section.trimmed());
  if (!s) return true;
  // Removes every repeat of the key; otherwise a later one would take the place of the first.
  const auto removed =
      s->entries.removeIf([&](const Entry& e) { return !e.key.isEmpty() && sameName(e.key, key.trimmed()); });
  return removed == 0 || commit(before);
}

// Without write-through the change stays in memory until UpdateFile is called.
bool IniFile::commit(const QList<Section>& before) {
  if (!writeThrough_ || UpdateFile()) return true;
  sections_ = before;  // the file was not changed, and neither is our copy of it
  return false;
}

QString IniFile::Text() const {
  QString out;
  const QLatin1String crlf(bareLineFeeds_ ? "\n" : "\r\n");
  for (const QString& line : preamble_) out += line + crlf;
  for (const Section& s : sections_) {
    if (!out.isEmpty()) out += crlf;
    out += QLatin1Char('[') + s.name + QLatin1Char(']') + crlf;
    for (const Entry& e : s.entries)
      out += (e.key.isEmpty() ? e.value : e.key + QLatin1Char('=') + e.value) + crlf;
  }
  return out;
}

bool IniFile::UpdateFile() {
  if (fileName_.isEmpty()) {
    fail(Status::InvalidName, QStringLiteral("No INI file name given"));
    return false;
  }
  if (unreadable_) {
    fail(Status::ReadError,
         QStringLiteral("Unable to write to %1: the file could not be read, and writing it would lose its contents")
             .arg(shownPath(fileName_)));
    return false;
  }
  return writeFile(toWindows1252(Text()));
}

bool IniFile::writeFile(const QByteArray& bytes) {
  // The folders of the program's own INI files (the Windows folder's stand-in among them) are
  // made on first write; the write itself makes none.
  QDir().mkpath(QFileInfo(fileName_).absolutePath());
  QString reason;
  if (!writeFileAtomically(fileName_, bytes, &reason)) {
    fail(Status::WriteError, QStringLiteral("Unable to write to %1 (%2)").arg(shownPath(fileName_), reason));
    return false;
  }
  // The rename gave the path a new inode; without a fresh stamp our own write would look like
  // somebody else's and cause a reload.
  const DiskStamp stamp = stampOf(fileName_);
  diskInode_ = stamp.inode;
  diskSize_ = stamp.size;
  diskModified_ = stamp.modifiedNs;
  return true;
}

}  // namespace platform
