#include "rating/TessaronDatabase.h"

#include "foundation/CBTable.h"
#include "rating/RateTableNames.h"

TTessaronDatabase::TTessaronDatabase(QString dataFolder) : dataFolder_(std::move(dataFolder)) {}

TTessaronDatabase::~TTessaronDatabase() {
  for (TCBTable* table : {WCPLAN, WCCLASS, WCINPUTS, INP_DATA, WCBROKER, HAZ_CODE, WCKEYS, WCEXPORT, MISCFACT})
    if (table) table->Close();
}

void TTessaronDatabase::RegisterTables() {
  int id = 0;
  WCPLAN = &AddTable(ratetables::WCPLAN, dataFolder_, id, true);
  WCCLASS = &AddTable(ratetables::WCCLASS, dataFolder_, id, true);
  WCINPUTS = &AddTable(ratetables::WCINPUTS, dataFolder_, id, true);
  INP_DATA = &AddTable(ratetables::INP_DATA, dataFolder_, id, true);
  WCBROKER = &AddTable(ratetables::WCBROKER, dataFolder_, id, true);
  HAZ_CODE = &AddTable(ratetables::HAZ_CODE, dataFolder_, id, true);
  WCKEYS = &AddTable(ratetables::WCKEYS, dataFolder_, id, true);
  WCEXPORT = &AddTable(ratetables::WCEXPORT, dataFolder_, id, true);
  MISCFACT = &AddTable(ratetables::MISCFACT, dataFolder_, id, true);
}
