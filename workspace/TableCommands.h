#pragma once
// The table work of the main window's utilities: the active plans, upper-cased class
// texts and the pack of the quote folder and rate tables.
#include <QStringList>

class TCBTable;

// Sets Active of every plan row of any broker to whether its State_ID is one of the ids
// (whole numbers). Every State_ID is read first: one that is not a whole number raises
// ECBDBError naming field, record and table, with nothing changed.
void SetActivePlans(TCBTable& plans, const QStringList& stateIds);
// Writes C_PHRASE, C_CODE and C_SUBCODE of every class row back in upper case; flushes.
void UppercaseClassTexts(TCBTable& classes);
