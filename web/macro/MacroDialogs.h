#pragma once
// The seam through which the engine shows its two small windows: the variable list and
// the list selection. The program installs the window implementation (web/macro/ui);
// tests install a recording one; without either, the variable list goes to standard
// error and every pick is cancelled.
#include <QString>
#include <QStringList>

class IMacroDialogs {
 public:
  virtual ~IMacroDialogs() = default;
  // Shows and lets the user edit both lists; true (and the lists changed) for Set and Close.
  virtual bool ShowMacroVars(QStringList& dataIn, QStringList& dataOut) = 0;
  // Lets the user pick one item; true on OK with index the chosen item (-1 when none).
  virtual bool ShowListSelect(const QStringList& items, const QString& caption, const QString& prompt,
                              int& index) = 0;
};

// The installed implementation; never null.
IMacroDialogs& MacroDialogs();
// Installs an implementation (not owned); null puts back the standard-error one.
void SetMacroDialogs(IMacroDialogs* dialogs);
