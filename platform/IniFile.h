#pragma once
// INI files as the program has always used them: "[Section]" headers and "Key=Value" lines,
// sections and keys found without regard to case, 8-bit Windows-1252 text, CR LF or LF.
//
// IniFile writes every change to disk at once; MemIniFile keeps changes in memory until
// UpdateFile. A file named without a folder lies in the Windows folder (platform::windowsFolder).
//
// Failure reporting: every write returns false when the file could not be written, and the
// object keeps the reason (Status/ErrorString) until ClearStatus. A failed write leaves the
// file on disk exactly as it was: the new text goes to a temporary file in the same folder,
// is synced, and only then renamed over the old one. A write-through IniFile also rolls its
// memory back, so it always mirrors the file. A file that exists but cannot be read is never
// overwritten (its contents are unknown), so every write to it fails.
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace platform {

class IniFile {
 public:
  enum class Status { Ok, ReadError, WriteError, InvalidName };

  // Opens (reads) the file; a missing file is simply empty.
  explicit IniFile(const QString& fileName);
  virtual ~IniFile() = default;
  IniFile(const IniFile&) = delete;
  IniFile& operator=(const IniFile&) = delete;

  // The local path the object reads and writes (bare names placed in the Windows folder).
  const QString& FileName() const { return fileName_; }

  QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
  // Decimal (optionally signed) or hexadecimal ("0x1F", "$1F"); anything else gives the default.
  int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
  // Any non-zero number is true; a missing or non-numeric value gives the default.
  bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;

  bool WriteString(const QString& section, const QString& key, const QString& value);
  bool WriteInteger(const QString& section, const QString& key, int value);
  bool WriteBool(const QString& section, const QString& key, bool value);  // "1" or "0"

  // Key names of a section, in file order.
  QStringList ReadSection(const QString& section) const;
  // Section names, in file order.
  QStringList ReadSections() const;
  // "Key=Value" lines of a section, in file order.
  QStringList ReadSectionValues(const QString& section) const;
  bool SectionExists(const QString& section) const;
  bool ValueExists(const QString& section, const QString& key) const;

  bool EraseSection(const QString& section);
  bool DeleteKey(const QString& section, const QString& key);

  // Writes the whole contents to the file now (temporary file, sync, rename).
  bool UpdateFile();

  // The contents as they would be written: CR LF line ends, or LF alone when the file read
  // ended its first line so.
  QString Text() const;

  Status LastStatus() const { return status_; }
  const QString& ErrorString() const { return error_; }
  void ClearStatus();

  // Test-only: the next file write stops after half of its bytes and fails, as a full disk
  // or a lost network share would make it.
  static void FailNextWriteHalfway();

 protected:
  IniFile(const QString& fileName, bool writeThrough);

 private:
  struct Entry {
    QString key;    // empty for a line kept as it is (comment, line without "=")
    QString value;  // the raw value, or the whole kept line
  };
  struct Section {
    QString name;
    QList<Entry> entries;
  };

  void load();
  void parse(const QString& text);
  void refreshIfChangedOnDisk();  // write-through: read again what others wrote meanwhile
  bool commit(const QList<Section>& before);
  bool writeFile(const QByteArray& bytes);
  void fail(Status status, const QString& message);

  const Section* findSection(const QString& name) const;
  Section* findSection(const QString& name);
  static const Entry* findEntry(const Section& section, const QString& key);

  QString fileName_;
  bool writeThrough_;
  QStringList preamble_;  // lines before the first section, kept on rewrite
  QList<Section> sections_;
  bool unreadable_ = false;
  bool bareLineFeeds_ = false;  // the file read ends its lines in LF alone
  // What the file looked like when last read or written, to notice changes by others.
  qint64 diskInode_ = -1;
  qint64 diskSize_ = -1;
  qint64 diskModified_ = -1;
  Status status_ = Status::Ok;
  QString error_;
};

// The in-memory copy: reads the file once; changes stay in memory until UpdateFile.
class MemIniFile : public IniFile {
 public:
  explicit MemIniFile(const QString& fileName) : IniFile(fileName, false) {}
};

// ReadString drops one pair of matching quotes around a value, as the system's reader does.
// The text to write so that ReadString gives back exactly the given value: a value that
// begins and ends with the same quote character is wrapped in double quotes once more.
QString protectQuotes(const QString& value);

// The local path of an INI file name: a bare name lies in the Windows folder; every path is
// resolved without regard to case.
QString iniFilePath(const QString& fileName);

}  // namespace platform
