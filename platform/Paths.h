#pragma once
// How the program's Windows-era paths map onto this system (see docs/platform.md).
// Every file the program opens goes through resolveCaseInsensitive.
#include <QString>

namespace platform {

// Root of the per-user stand-in folders: $KELVOR_HOME, else ~/.kelvor.
QString kelvorHome();
// Stand-in for the Windows folder, where INI files named without a folder live.
// $KELVOR_WINDOWS_DIR, else <kelvorHome>/windows/. Ends with '/'.
QString windowsFolder();
// Stand-in for a drive root such as "c:\": <kelvorHome>/drive_c/. Ends with '/'.
QString driveFolder(QChar letter);
// The folder of the running executable ($KELVOR_PROGRAM_DIR overrides it). Ends with '/'.
QString programFolder();

// True for '\' and '/', both of which the program treats as folder separators.
bool isPathSeparator(QChar c);
// "\" becomes "/", and a drive prefix "X:" becomes the drive's stand-in folder.
QString toLocalPath(const QString& path);
// A path as a message shows it: the local path, "/" between its folders (the stored or
// configured path may use "\"). Every message that names a file or folder shows it so.
QString shownPath(const QString& path);
// The local path with every existing component matched without regard to case;
// components that do not exist (a file about to be created) are kept as written.
QString resolveCaseInsensitive(const QString& path);

}  // namespace platform
