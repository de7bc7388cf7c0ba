#pragma once
// The program's one shared database: the nine rate tables every quote reads, registered
// and opened at start-up from the data folder. Create with
// TCBDatabase::CreateDatabase<TTessaronDatabase>(dataFolder).
#include "foundation/CBDatabase.h"

class TTessaronDatabase : public TCBDatabase {
 public:
  // The folder (with its trailing separator) is kept before registering, which uses it.
  explicit TTessaronDatabase(QString dataFolder);
  // Closes the nine tables.
  ~TTessaronDatabase() override;

  const QString& DataFolder() const { return dataFolder_; }

  TCBTable* WCPLAN = nullptr;
  TCBTable* WCCLASS = nullptr;
  TCBTable* WCINPUTS = nullptr;
  TCBTable* INP_DATA = nullptr;
  TCBTable* WCBROKER = nullptr;
  TCBTable* HAZ_CODE = nullptr;
  TCBTable* WCKEYS = nullptr;
  TCBTable* WCEXPORT = nullptr;
  TCBTable* MISCFACT = nullptr;

 protected:
  // A missing table raises ECBDBError to the creator.
  void RegisterTables() override;

 private:
  QString dataFolder_;
};
