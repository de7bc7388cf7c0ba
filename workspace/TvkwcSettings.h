#pragma once
// The program's own settings in "TVKWC.ini" of the Windows folder: where each broker's
// installation of a state lies, and which version of the Massachusetts application
// document the agent fills.
#include <QString>

namespace TvkwcSettings {

// "TVKWC.ini", opened by its bare name (the Windows folder).
inline const QString FileName = QStringLiteral("TVKWC.ini");

// Section "Install_Info", key broker id + "_" + the trimmed state abbreviation (5_MA),
// value the program folder.
void WriteInstallInfo(int brokerId, const QString& stateAbbrev, const QString& programFolder);

// Section "General", key "Use2003MAAppNot2007". Default false: the .docx, since a .doc
// cannot be filled here.
bool ReadUseOffice2003App();
void WriteUseOffice2003App(bool value);

}  // namespace TvkwcSettings
