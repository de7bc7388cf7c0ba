#pragma once
// The two ways the rate tables hand out the rows of one key.
#include <QString>
#include <QtGlobal>
#include <functional>

class TCBTable;

// Keyed: the row the key finds on the tag and every further row SeekNext finds with it.
void ReadKeyedRows(TCBTable& table, const QString& key, const QString& tag, const std::function<void()>& read);
// Consecutive: the row the key finds, then row after row while the table is not at its
// end and sameKey says the row still belongs to the key (its id columns).
void ReadConsecutiveRows(TCBTable& table, const QString& key, const QString& tag, const std::function<void()>& read,
                         const std::function<bool()>& sameKey);
// The id column holds the value; one that is not a whole number (blank included) is
// refused naming it (TCBTable::ReadWhole), never read as another row's id.
bool IdColumnIs(TCBTable& table, const QString& field, qint32 value);
