#pragma once
// Settings named after the application and its forms, read and written through either
// kind of settings object, and a form's window placement saved and restored.
#include <QString>
#include <functional>

class QObject;
class QWidget;
class TIniObject;

namespace kit {

// Optional: names the default INI file instead of the program's name.
extern std::function<QString()> OnGetDefaultIniName;
// Optional company name and whether the application title names the registry key.
extern QString DefCompanyName;
extern bool RegUseAppTitle;

// A form: its class name; a control: its form's class name followed by its own name; a
// non-visual object owned by a form: "<form class>.<name>"; anything else: "".
QString GetDefaultSection(const QObject* component);
// The callback's answer, else the program's file name with ".INI" (a bare name, so in
// the Windows folder).
QString GetDefaultIniName();
// "Software\" + company + "\" (when set) + the application title (with RegUseAppTitle) or
// the program's file name without extension.
QString GetDefaultIniRegKey();

// Null objects read the default and ignore writes.
QString IniReadString(const TIniObject* ini, const QString& section, const QString& ident, const QString& defaultValue);
void IniWriteString(TIniObject* ini, const QString& section, const QString& ident, const QString& value);
int IniReadInteger(const TIniObject* ini, const QString& section, const QString& ident, int defaultValue);
void IniWriteInteger(TIniObject* ini, const QString& section, const QString& ident, int value);
void IniEraseSection(TIniObject* ini, const QString& section);

// The value stored for this screen resolution (ident + "(<w>x<h>)"), else the plain one.
QString ReadPosStr(const TIniObject* ini, const QString& section, const QString& ident);
// Writes under both names.
void WritePosStr(TIniObject* ini, const QString& section, const QString& ident, const QString& value);

// Show commands as stored: 1, 5, 9 normal; 2, 6, 7 minimized; 3 maximized; others keep
// the default (a Qt::WindowState value).
int WindowStateOfShowCmd(int showCmd, int defaultState);

// "Flags", "ShowCmd", "PixelsPerInch", "MinMaxPos" and "NormPos" of the form.
void SaveFormPlacement(QWidget* form, TIniObject* ini, const QString& section);
// Position and state, each on request. A stored "PixelsPerInch" other than the screen's
// discards the position; a rectangle off the screen is pulled onto it.
void RestoreFormPlacement(QWidget* form, const TIniObject* ini, const QString& section, bool restorePosition,
                          bool restoreState);

}  // namespace kit
