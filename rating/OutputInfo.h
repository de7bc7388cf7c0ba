#pragma once
// The two output rows of a plan (OUTPUT): two texts each; empty where a row is missing.
#include <QString>

struct TOutputInfo {
  QString S_FIELD1_1;
  QString S_FIELD2_1;
  QString S_FIELD1_2;
  QString S_FIELD2_2;
};
