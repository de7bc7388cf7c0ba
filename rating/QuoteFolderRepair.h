#pragma once
// Pack and Reindex Data over the quote folder: the customer tables' headers repaired and
// the tables packed (RepairAndPackTables, every customer table required, none packed
// whose fields are not those the store uses), every index rebuilt from its table (packed
// or not, from the store's own tags), then every saved quote checked for rows the repair
// (or the damage before it) cost it, so that a repair that loses rows names the quotes
// they belonged to.
#include "foundation/TablePacking.h"

class TCBDatabase;
class TTessaronQuoteDBInterface;

TTablePackReport RepairQuoteFolder(TTessaronQuoteDBInterface& store, TCBDatabase& database);
