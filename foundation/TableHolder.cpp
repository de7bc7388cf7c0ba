#include "foundation/TableHolder.h"

#include "foundation/CBTable.h"

TTableHolder::TTableHolder(TCBDatabase& database)
    : database_(database), table_(std::make_unique<TCBTable>(database, *this)) {}

TTableHolder::~TTableHolder() {
  try {
    table_->Close();
  } catch (const ECBDBError&) {
    // Nothing more can be done for a table that will not close at the end.
  }
}
