#pragma once
// The agent's default down-payment percent, kept per program folder in "UserSets.ini".
#include <QString>

// "DownPay" of section "Settings" in the folder's "UserSets.ini" (the folder ends with a
// separator); 30 when it is not there.
int ReadDownPaySetting(const QString& folder);
// False when the file could not be written.
bool WriteDownPaySetting(const QString& folder, int percent);
