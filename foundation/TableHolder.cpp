/*
 * Creates the table with its holder and closes it quietly before destruction.
 */
#include "foundation/TableHolder.h"

#include "foundation/CBTable.h"

TTableHolder::TTableHolder(TCBDatabase& database)
    : database_(database), table_(std::make_unique<TCBTable>(database, *this)) {}

TTableHolder::~TTableHolder() { table_->CloseQuietly(); }
