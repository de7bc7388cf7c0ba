#pragma once
// The message of a setting that a command needs and finds empty. It names the key, its
// section and the INI file (as messages show paths), so the agent or the installer knows
// where to set it.
#include <QString>

// "The setting "KEY" of section "SECTION" in FILE is empty."; without a file name the
// file part is left out.
QString EmptySettingMessage(const QString& iniFile, const QString& section, const QString& key);
