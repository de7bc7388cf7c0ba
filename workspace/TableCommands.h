#pragma once
// The table work of the main window's utilities: the active plans, upper-cased class
// texts and the pack of the quote folder and rate tables.
#include <QStringList>

class TCBTable;

// Sets Active of every plan row of any broker to whether its trimmed State_ID is one of
// the ids (compared ignoring case).
void SetActivePlans(TCBTable& plans, const QStringList& stateIds);
// Writes C_PHRASE, C_CODE and C_SUBCODE of every class row back in upper case; flushes.
void UppercaseClassTexts(TCBTable& classes);
