#pragma once
// Opening documents and running programs.
#include <QString>

#include <functional>

// Show commands the callers pass; a desktop opener has no say over the window it
// opens, so they are accepted and not used.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;

// Opens a file, document or web address with its default program (an executable file
// is started with the parameters). Returns the shell's result code: above 32 on
// success, 2 for a file that does not exist, 31 when nothing could open it: the desktop's
// opener could not be started, or ended with a failure within a few seconds (the window
// keeps painting while it waits; an opener still running then has opened it).
int ShellOpen(const QString& file, const QString& parameters, const QString& folder, int showCommand = SW_SHOWNORMAL);

// ShellOpen for a file or address the agent asked to see; when nothing opened it, an error
// box says what is missing and gives the path or address, so it can be opened by hand.
// True when it opened.
bool ShellOpenOrReport(const QString& file, int showCommand = SW_SHOWNORMAL);
// The box's text for a ShellOpen result code of 32 or below: "Unable to open " + file,
// then the reason.
QString ShellOpenFailureMessage(const QString& file, int resultCode);
// Why it did not open, as the agent reads it: the file is missing, or no program is set
// to open that kind of file or web addresses.
QString ShellOpenFailureReason(const QString& file, int resultCode);

// What ShellOpen hands its arguments to: the desktop's default program unless another
// opener (a recorder in tests) is installed.
using ShellOpener = std::function<int(const QString& file, const QString& parameters, const QString& folder,
                                      int showCommand)>;
// Installs the opener and returns the one it replaces; an empty one restores the desktop's.
ShellOpener SetShellOpener(ShellOpener opener);
// The desktop's own opener, for an installed one that passes some calls on.
int DesktopShellOpen(const QString& file, const QString& parameters, const QString& folder, int showCommand);
// Starts the command line and waits for it in 10 ms slices, letting the application
// process its events between slices. Returns the exit code, -1 when the program could
// not be started or did not end normally.
int RunAndWait(const QString& commandLine);
