#pragma once
// The one-time correction of the customer database: when the data folder's Patch.ini asks
// for it (section state + "_" + broker, "Patch1Required") and Patchcmp.ini does not yet
// record it ("Patch1Completed"), every stored quote is replaced by empty tables.
//
// Nothing is emptied before the eight customer tables are copied into a dated folder
// beside them and the completed flag is written and read back: a correction that cannot
// be undone, or that would run again at the next start, is refused with a message instead.
#include <QDateTime>
#include <QString>

class TTessaronCustDBO;

class TDatabaseCorrection {
 public:
  // dataFolder with its trailing separator; section e.g. "MA_5".
  TDatabaseCorrection(QString dataFolder, QString section);

  bool Required() const;
  // Copies, records and empties (see above). True when the tables were emptied; the
  // agent is told when stored quotes were replaced, or why nothing was done.
  bool Run(TTessaronCustDBO& store, const QDateTime& now);

  // The folder the tables of a correction at that time go to (under the quote folder).
  static QString BackupFolder(const QString& quoteFolder, const QDateTime& now);

  static inline const QString ReplacedMessage = QStringLiteral(
      "In order to correct a problem in your Customer Database it was necessary to replace old customer quotes with "
      "empty data. Previously stored quotes will no longer be available for viewing.  Quotes saved beyond this point "
      "will NOT be adversly affected");

 private:
  // Copies the tables' files; false with the reason.
  bool copyTables(TTessaronCustDBO& store, const QString& folder, QString& why) const;
  bool recordCompleted() const;

  QString dataFolder_;
  QString section_;
};
