#pragma once
// What the data-collection form asks for: one row per variable a command of the script
// needs that the data-in list has no value for, and the NAME=value files of Remember/Load.
#include <QList>
#include <QString>
#include <QStringList>

#include "web/macro/MacroCommand.h"

class TMacro;

// In command order, each name once; only blocks marked always unless showAll.
QList<TExternalData> MissingDataRows(const TMacro& macro, const QStringList& dataIn, bool showAll);
// The left edge of a row's input on a panel that wide.
int CollectInputLeft(int panelWidth);
// The drop-down choices of a block's options ("a; b" gives "a", "b").
QStringList CollectOptions(const QString& options);
