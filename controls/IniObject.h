#pragma once
// The settings object behind form placement and the controls' saved states: an INI file,
// or the registry's stand-in (platform/RegistryStandIn.h: one file per root), each section of
// a key named key + "\" + section, so both kinds read and write through the same INI layer.
// Changes stay in memory until Close.
#include <QString>
#include <memory>

#include "platform/IniFile.h"
#include "platform/RegistryStandIn.h"

using TPlacementRegRoot = platform::RegistryRoot;

class TIniObject {
 public:
  // An INI file (a bare name lies in the Windows folder).
  static std::unique_ptr<TIniObject> OpenIniFile(const QString& fileName);
  // A registry key under a root.
  static std::unique_ptr<TIniObject> OpenRegistry(TPlacementRegRoot root, const QString& key);

  bool IsRegistry() const { return !key_.isEmpty(); }
  QString Key() const { return key_; }
  // The section as stored in the file (the key's path before it for the registry).
  QString StoredSection(const QString& section) const;

  QString ReadString(const QString& section, const QString& ident, const QString& defaultValue) const;
  // Quotes at both ends of the value survive the reader's stripping of one pair.
  void WriteString(const QString& section, const QString& ident, const QString& value);
  int ReadInteger(const QString& section, const QString& ident, int defaultValue) const;
  void WriteInteger(const QString& section, const QString& ident, int value);
  bool ReadBool(const QString& section, const QString& ident, bool defaultValue) const;
  void WriteBool(const QString& section, const QString& ident, bool value);
  void EraseSection(const QString& section);
  // Writes what changed to disk; false (with the reason in ErrorString) when it fails.
  bool Close();
  QString ErrorString() const { return file_.ErrorString(); }

 private:
  TIniObject(const QString& fileName, const QString& key) : file_(fileName), key_(key) {}
  platform::MemIniFile file_;
  QString key_;
  bool changed_ = false;
};
