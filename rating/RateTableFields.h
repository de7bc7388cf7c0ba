#pragma once
// The fields the program reads or writes in every table of the rate book and quote store,
// with the kind of value it keeps in each: a table that opens without one of them, or
// with one of a type that does not hold its kind, is damaged (TCBTable::FieldDamage). The
// table layer lets the program reach no other field of these tables, nor use one as
// another kind, so this list and the readers and writers cannot part.
#include <QString>

#include "foundation/CBFieldInfo.h"

namespace ratetables {
// The fields of a table file name of RateTableNames.h (case ignored): those its readers
// and writers use, in the order the quote store keeps a row of its tables, then the
// fields of its tags (STR() of a number, otherwise text); empty for a name this list
// does not hold.
const TCBFieldList& FieldsOf(const QString& fileName);
}  // namespace ratetables
