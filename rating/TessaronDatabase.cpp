/*
 * Opens the nine rate tables of the data folder through one shared helper, keeps a pointer to
 * each, and closes them when the database is destroyed.
 */
#include "rating/TessaronDatabase.h"

#include "foundation/CBTable.h"
#include "rating/RateTableChecks.h"
#include "rating/RateTableNames.h"

TTessaronDatabase::TTessaronDatabase(QString dataFolder) : dataFolder_(std::move(dataFolder)) {}

TTessaronDatabase::~TTessaronDatabase() {
  // A pointer is still null when registering raised before reaching its table.
  for (TCBTable* table : {WCPLAN, WCCLASS, WCINPUTS, INP_DATA, WCBROKER, HAZ_CODE, WCKEYS, WCEXPORT, MISCFACT})
    if (table) table->CloseQuietly();
}

void TTessaronDatabase::RegisterTables() {
  const auto add = [this](const QString& fileName) {
    // AddRateTable wants somewhere to put an id; it is dropped, as the tables are reached by
    // pointer.
    int id = 0;
    return &AddRateTable(*this, fileName, dataFolder_, id);
  };
  WCPLAN = add(ratetables::WCPLAN);
  WCCLASS = add(ratetables::WCCLASS);
  WCINPUTS = add(ratetables::WCINPUTS);
  INP_DATA = add(ratetables::INP_DATA);
  WCBROKER = add(ratetables::WCBROKER);
  HAZ_CODE = add(ratetables::HAZ_CODE);
  WCKEYS = add(ratetables::WCKEYS);
  WCEXPORT = add(ratetables::WCEXPORT);
  MISCFACT = add(ratetables::MISCFACT);
}
