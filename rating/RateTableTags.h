#pragma once
// The index tags of every table of the rate book and quote store, as the loaders seek
// them; a table whose index is damaged or gone is rebuilt from these.
#include <QString>

#include "foundation/CBTagInfo.h"

namespace ratetables {
// The tags of a table file name of RateTableNames.h (case ignored); empty for a name
// this list does not hold.
TCBTagList TagsOf(const QString& fileName);
}  // namespace ratetables
