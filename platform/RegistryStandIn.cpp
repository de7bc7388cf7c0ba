/*
 * Turns a registry root and key into the INI file and section that hold its values. The functions
 * only build names; opening the file is left to the caller.
 */
#include "platform/RegistryStandIn.h"

#include "platform/Paths.h"

namespace platform {

QString registryRootName(RegistryRoot root) {
  switch (root) {
    case RegistryRoot::prCurrentUser: return QStringLiteral("HKEY_CURRENT_USER");
    case RegistryRoot::prLocalMachine: return QStringLiteral("HKEY_LOCAL_MACHINE");
    case RegistryRoot::prCurrentConfig: return QStringLiteral("HKEY_CURRENT_CONFIG");
    case RegistryRoot::prClassesRoot: return QStringLiteral("HKEY_CLASSES_ROOT");
    case RegistryRoot::prUsers: return QStringLiteral("HKEY_USERS");
    case RegistryRoot::prDynData: return QStringLiteral("HKEY_DYN_DATA");
  }
  return QString();
}

QString registryFile(RegistryRoot root) {
  return kelvorHome() + QStringLiteral("registry/") + registryRootName(root) + QStringLiteral(".ini");
}

QString registrySection(const QString& key) {
  qsizetype first = 0, last = key.size();
  while (first < last && key.at(first) == QLatin1Char('\\')) ++first;
  while (last > first && key.at(last - 1) == QLatin1Char('\\')) --last;
  // Only the ends are trimmed, inner backslashes stay. For a key of one backslash, first and last
  // both reach 1, giving the empty section.
  return key.mid(first, last - first);
}

}  // namespace platform
