#pragma once
// The state ids of the rating products: 26 two-letter abbreviations, ids 1 to 3 and
// 8 to 30 (4 to 7 name no state).
#include <QString>

// The trimmed, upper-cased abbreviation's id; 0 for an unknown one (" ma " gives 13).
int StateAbbrevToID(const QString& abbreviation);
// The abbreviation of an id; "" for an id that names no state.
QString StateIDToAbbrev(int id);
