#include "controls/IniObject.h"

#include "platform/Paths.h"

std::unique_ptr<TIniObject> TIniObject::OpenIniFile(const QString& fileName) {
  return std::unique_ptr<TIniObject>(new TIniObject(fileName, QString()));
}

std::unique_ptr<TIniObject> TIniObject::OpenRegistry(TPlacementRegRoot root, const QString& key) {
  QString path = key;
  while (path.endsWith(QLatin1Char('\\'))) path.chop(1);
  while (path.startsWith(QLatin1Char('\\'))) path.remove(0, 1);
  return std::unique_ptr<TIniObject>(new TIniObject(RegistryFileName(root), path.isEmpty() ? QStringLiteral("\\") : path));
}

QString TIniObject::RootName(TPlacementRegRoot root) {
  switch (root) {
    case TPlacementRegRoot::prCurrentUser: return QStringLiteral("HKEY_CURRENT_USER");
    case TPlacementRegRoot::prLocalMachine: return QStringLiteral("HKEY_LOCAL_MACHINE");
    case TPlacementRegRoot::prCurrentConfig: return QStringLiteral("HKEY_CURRENT_CONFIG");
    case TPlacementRegRoot::prClassesRoot: return QStringLiteral("HKEY_CLASSES_ROOT");
    case TPlacementRegRoot::prUsers: return QStringLiteral("HKEY_USERS");
    case TPlacementRegRoot::prDynData: return QStringLiteral("HKEY_DYN_DATA");
  }
  return QString();
}

QString TIniObject::RegistryFileName(TPlacementRegRoot root) {
  return platform::kelvorHome() + QStringLiteral("registry/") + RootName(root) + QStringLiteral(".ini");
}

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
