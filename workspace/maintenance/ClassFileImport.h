#pragma once
// "Add New Class File": the classes of an outside class table, read without touching it,
// written into WCCLASS under a broker, state and file id.
#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

#include "rating/CarrierSpecificTessaronClass.h"

class TCBDatabase;
class TCBTable;

// One class read from the outside table, with the carrier id the class itself does not
// keep.
struct TImportedClass {
  std::unique_ptr<TCarrierSpecificTessaronClass> Class;
  QString CarrierID;
};

// Where the classes go.
struct TClassFileTarget {
  qint32 BrokerID = 0;
  qint32 StateID = 0;
  QString FileID;  // trimmed
  bool Accept = true;
};

// Reads every row of the table in natural order: opened for reading only, never indexed
// or packed, and unregistered afterwards, so the file stays as it was. Double quotes in
// the name are dropped. A table that cannot be read raises ECBDBError.
std::vector<TImportedClass> ReadClassFile(TCBDatabase& database, QString fileName);

// Appends one WCCLASS row per class and flushes each. Raises ERateBookError with
// AddClassesRefusal, adding nothing, when there is one; and ECBDBError, adding nothing,
// when a value does not fit its WCCLASS field whole (a rate with more decimals than the
// field keeps is never rounded).
void AddClasses(TCBTable& classes, const std::vector<TImportedClass>& imported, const TClassFileTarget& target);
// Why the classes cannot be added: the target's broker, state and file id have classes
// already (a second class file under one key would be read as one); "" when they can.
QString AddClassesRefusal(TCBTable& classes, const TClassFileTarget& target);
