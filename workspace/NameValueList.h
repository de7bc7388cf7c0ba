#pragma once
// Lists of name=value lines (a script's variables): names compared without case.
#include <QString>
#include <QStringList>

// The value of the first line of that name; empty when there is none.
QString NameValue(const QStringList& list, const QString& name);
// Whether a line of that name is there.
bool HasName(const QStringList& list, const QString& name);
// Replaces the value of the first line of that name, or adds the line.
void SetNameValue(QStringList& list, const QString& name, const QString& value);
