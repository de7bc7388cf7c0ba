#pragma once
// The endorsements a user wrote for a plan.
#include <QStringList>

struct TUserDefinedEndorsements {
  QStringList Endorsements;
};
