#pragma once
// The registry's stand-in: one INI file per root in <home>/registry/ (HKEY_CURRENT_USER.ini
// ...), a key's path as the section of its values. Window placement and the PDF engine's
// name both reach it through here, so that what one writes the other reads.
#include <QString>

namespace platform {

// The roots; the window placement's RegistryRoot property names them so.
enum class RegistryRoot { prCurrentUser, prLocalMachine, prCurrentConfig, prClassesRoot, prUsers, prDynData };

// "HKEY_CURRENT_USER" ...
QString registryRootName(RegistryRoot root);
// <home>/registry/<root name>.ini
QString registryFile(RegistryRoot root);
// The section of a key's values: its path without the backslashes at its ends
// ("\Software\Kelvor\" is "Software\Kelvor"); the root's own key is "".
QString registrySection(const QString& key);

}  // namespace platform
