#pragma once
// The application's named folders as "Name=Value" pairs: "AppPath", "UserWinPath",
// "DataPath", "QuotePath" and "PocketPath".
#include <QString>
#include <QStringList>

class TAppPaths {
 public:
  // Sets the value of a name, adding the name when it is new. Names match without regard
  // to case.
  void SetValue(const QString& name, const QString& value);
  // The value of a name; "" when it has none.
  QString Value(const QString& name) const;
  // The pairs in the order the names were first set.
  const QStringList& Values() const { return values_; }

 private:
  int indexOf(const QString& name) const;

  QStringList values_;
};
