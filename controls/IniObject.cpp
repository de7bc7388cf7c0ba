/*
 * Reads and writes settings through one in-memory INI file, whether they belong to a plain file or
 * to a registry key. Reads, writes and erases pass their section through StoredSection, so the two
 * kinds differ only in the section name used. Writes and erases set changed_, and Close updates
 * the file only when it is set.
 */
#include "controls/IniObject.h"


std::unique_ptr<TIniObject> TIniObject::OpenIniFile(const QString& fileName) {
  return std::unique_ptr<TIniObject>(new TIniObject(fileName, QString()));
}

std::unique_ptr<TIniObject> TIniObject::OpenRegistry(TPlacementRegRoot root, const QString& key) {
  const QString path = platform::registrySection(key);
  // An empty path becomes a lone "\", because an empty key_ would make IsRegistry answer false.
  return std::unique_ptr<TIniObject>(
      new TIniObject(platform::registryFile(root), path.isEmpty() ? QStringLiteral("\\") : path));
}

// With key_ "A\B", section "Main" is stored as "A\B\Main" and an empty section as "A\B"; under the
// key "\" the section stands alone.
QString TIniObject::StoredSection(const QString& section) const {
  if (!IsRegistry()) return section;
  if (key_ == QLatin1String("\\")) return section;
  return section.isEmpty() ? key_ : key_ + QLatin1Char('\\') + section;
}

QString TIniObject::ReadString(const QString& section, const QString& ident, const QString& defaultValue) const {
  return file_.ReadString(StoredSection(section), ident, defaultValue);
}

void TIniObject::WriteString(const QString& section, const QString& ident, const QString& value) {
  file_.WriteString(StoredSection(section), ident, platform::protectQuotes(value));
  changed_ = true;
}

int TIniObject::ReadInteger(const QString& section, const QString& ident, int defaultValue) const {
  return file_.ReadInteger(StoredSection(section), ident, defaultValue);
}

void TIniObject::WriteInteger(const QString& section, const QString& ident, int value) {
  file_.WriteInteger(StoredSection(section), ident, value);
  changed_ = true;
}

bool TIniObject::ReadBool(const QString& section, const QString& ident, bool defaultValue) const {
  return file_.ReadBool(StoredSection(section), ident, defaultValue);
}

void TIniObject::WriteBool(const QString& section, const QString& ident, bool value) {
  file_.WriteBool(StoredSection(section), ident, value);
  changed_ = true;
}

void TIniObject::EraseSection(const QString& section) {
  file_.EraseSection(StoredSection(section));
  changed_ = true;
}

bool TIniObject::Close() {
  if (!changed_) return true;
  changed_ = false;
  return file_.UpdateFile();
}
