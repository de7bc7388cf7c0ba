#pragma once
// The last customer and quote numbers handed out, kept in "datainfo.ini" (section
// "General", keys "LastCustID" and "LastQuoteID") in the quote folder.
//
// Several copies of the program may share the quote folder. A number is taken under an
// exclusive lock on "datainfo.lck" beside the INI file (the INI writer replaces
// datainfo.ini by renaming a new file over it, so that file cannot carry the lock), and
// a number the customer tables already hold is passed over. The new value is written
// before the lock is released, so no number is ever handed out twice.
#include <QString>
#include <functional>

class TDataInfoNumbers {
 public:
  // quoteFolder with its trailing separator.
  explicit TDataInfoNumbers(QString quoteFolder);

  // Whether a number is already in use by stored rows.
  using TTaken = std::function<bool(int)>;

  // Raise EQuoteStoreError when the lock cannot be had or the file cannot be written.
  int NextCustomerID(const TTaken& taken = {});
  int NextQuoteID(const TTaken& taken = {});

  QString IniFileName() const;
  QString LockFileName() const;

 private:
  int next(const QString& key, const TTaken& taken);
  QString folder_;
};
