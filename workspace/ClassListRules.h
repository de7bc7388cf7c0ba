#pragma once
// The rules of the class-code window, without the window: its rows, the search, the
// standard-class groups and how their entries reach the quote, and what a showing keeps
// for Cancel.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "rating/TessaronClass.h"

class TTessaronQuote;

// Caption and code of an available row; phrase, payroll text, employees and premium of an
// active one.
QStringList AvailableRowTexts(const TTessaronClass& item);
QStringList ActiveRowTexts(const TTessaronClass& item);

// The classes whose code is the search text exactly, in list order.
std::vector<TTessaronClass*> MatchingClasses(const TClassList& classes, const QString& code);
// "PHRASE\t0.21": a row of the search window.
QString SearchRowText(const TTessaronClass& item);

// One standard-class group (clerical, sales, drivers) as its edits hold it.
struct TClassGroup {
  TTessaronClass* Class = nullptr;  // null: the plan has none (no drivers class)
  QString PayrollText;
  QString EmployeesText;
  bool IfAny = false;
};

// What a group's "If Any" box shows: its class is on the quote at payroll 0 (false with no
// class).
bool IfAnyHolds(const TTessaronQuote& quote, const TTessaronClass* item);
// The groups with payroll but no employees, in order.
std::vector<int> UnstaffedGroups(const std::vector<TClassGroup>& groups);
// Stores each group's payroll and employees in its class, then puts the class on the quote
// or takes it off: on with a positive payroll, or 0 with "If Any"; off otherwise.
void CollectEntries(TTessaronQuote& quote, const std::vector<TClassGroup>& groups);
// Puts the class on the quote once; a class already on it stays where it is.
void AddClassToQuote(TTessaronQuote& quote, TTessaronClass& item);

// What a showing of the window may change: membership, payroll, employees and entry
// payrolls of the active and standard classes. Restore puts them back, leaving out
// classes deleted during the showing, and takes off classes added during it.
class TClassListSnapshot {
 public:
  explicit TClassListSnapshot(TTessaronQuote& quote);
  void Restore(const std::vector<std::unique_ptr<TTessaronClass>>& deleted);

 private:
  struct Values {
    TTessaronClass* Class;
    qint32 Payroll;
    qint32 Employees;
    std::vector<qint32> EntryPayrolls;
  };
  TTessaronQuote& quote_;
  std::vector<TTessaronClass*> active_;
  std::vector<Values> values_;
};
