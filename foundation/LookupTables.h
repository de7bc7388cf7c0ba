#pragma once
// The two small fixed tables: US state names and line-of-business names.
#include <QString>

// The Postal Service code of a state name (the 50 states and the District of
// Columbia), compared ignoring case; two blanks for any other name.
QString StateNameToCode(const QString& name);
// The line-of-business name of an index (0 "Homeowners" ... 10 "Umbrella"); "Unknown"
// for any other index. The agency profile forms its INI section names from these.
QString LobName(int index);
