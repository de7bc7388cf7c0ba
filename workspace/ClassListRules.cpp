/*
 * Supplies the row texts and the search of the class-code window, and moves the standard groups'
 * entries into the quote. Entries are stored in the classes first and then decide which classes
 * are on the quote. A snapshot taken before the changes holds class pointers and their numbers, so
 * that Cancel can undo both. It keeps a reference to the quote, which must outlive it.
 */
#include "workspace/ClassListRules.h"

#include <algorithm>

#include "foundation/MoneyFormat.h"
#include "foundation/NumberText.h"
#include "rating/MultiEntryTessaronClass.h"
#include "rating/TessaronQuote.h"

namespace {
// A text that cannot be read counts as 0, so callers need no error path.
int wholeNumber(const QString& text) {
  int value = 0;
  return TryStrToInt(text.trimmed(), value) ? value : 0;
}
}  // namespace

QStringList AvailableRowTexts(const TTessaronClass& item) { return {item.GetDisplayPhrase(), item.Code.trimmed()}; }

QStringList ActiveRowTexts(const TTessaronClass& item) {
  return {item.GetDisplayPhrase(), item.GetPayrollText(), QString::number(item.Employees),
          FormatDollars(item.GetPremium())};
}

std::vector<TTessaronClass*> MatchingClasses(const TClassList& classes, const QString& code) {
  std::vector<TTessaronClass*> out;
  for (const auto& item : classes)
    if (item->Code == code) out.push_back(item.get());
  return out;
}

QString SearchRowText(const TTessaronClass& item) {
  return item.GetDisplayPhrase() + QLatin1Char('\t') + FloatToFixed(item.CarrierRate, 2);
}

// The membership test matters because a class that is off the quote may have a payroll of 0 as
// well.
bool IfAnyHolds(const TTessaronQuote& quote, const TTessaronClass* item) {
  return item && quote.HasClass(*item) && item->GetPayroll() == 0;
}

// Returns positions in the given list, so a caller can find the edits of each group. A payroll of
// "5000" with an empty employee text is reported; a payroll of 0 is not.
std::vector<int> UnstaffedGroups(const std::vector<TClassGroup>& groups) {
  std::vector<int> out;
  for (int i = 0; i < int(groups.size()); ++i)
    if (wholeNumber(groups[size_t(i)].PayrollText) > 0 && wholeNumber(groups[size_t(i)].EmployeesText) == 0)
      out.push_back(i);
  return out;
}

void AddClassToQuote(TTessaronQuote& quote, TTessaronClass& item) {
  if (!quote.HasClass(item)) quote.AddClass(item);
}

void CollectEntries(TTessaronQuote& quote, const std::vector<TClassGroup>& groups) {
  for (const TClassGroup& group : groups) {
    if (!group.Class) continue;
    group.Class->SetPayroll(wholeNumber(group.PayrollText));
    group.Class->SetEmployees(wholeNumber(group.EmployeesText));
  }
  // A second pass, so the numbers of all groups are stored before membership changes. A payroll of
  // 0 without "If Any", or a negative one, takes the class off.
  for (const TClassGroup& group : groups) {
    if (!group.Class) continue;
    const qint32 payroll = group.Class->GetPayroll();
    if (payroll > 0 || (payroll == 0 && group.IfAny))
      AddClassToQuote(quote, *group.Class);
    else if (quote.HasClass(*group.Class))
      quote.RemoveClass(*group.Class);
  }
  quote.GetActiveClasses().Pack();
}

TClassListSnapshot::TClassListSnapshot(TTessaronQuote& quote) : quote_(quote) {
  TActiveClassList& active = quote.GetActiveClasses();
  std::vector<TTessaronClass*> classes;
  for (int i = 0; i < active.Count(); ++i) active_.push_back(active[i]);
  classes = active_;
  // Standard classes are recorded even when off the quote, since entries are stored in them too.
  // The search avoids recording an active one twice, and a plan may lack one, hence the null test.
  for (TTessaronClass* standard : {quote.GetClericalClass(), quote.GetSalesClass(), quote.GetDriversClass()})
    if (standard && std::find(classes.begin(), classes.end(), standard) == classes.end()) classes.push_back(standard);
  for (TTessaronClass* item : classes) {
    Values values{item, item->GetPayroll(), item->Employees, {}};
    // Classes with several entries need each entry's payroll kept, as the class total alone could
    // not rebuild them.
    if (auto* multi = dynamic_cast<TMultiEntryTessaronClass*>(item))
      for (const auto& entry : multi->Items) values.EntryPayrolls.push_back(entry.Payroll);
    values_.push_back(std::move(values));
  }
}

void TClassListSnapshot::Restore(const std::vector<std::unique_ptr<TTessaronClass>>& deleted) {
  // Compares addresses; the caller's list still owns the deleted classes, so they must stay in it
  // until Restore returns.
  const auto wasDeleted = [&](const TTessaronClass* item) {
    return std::any_of(deleted.begin(), deleted.end(), [&](const auto& d) { return d.get() == item; });
  };
  TActiveClassList& active = quote_.GetActiveClasses();
  // Classes put on during the showing come off with their entries.
  std::vector<TTessaronClass*> added;
  // Collected first and removed afterwards, because removing may change the list this loop
  // indexes.
  for (int i = 0; i < active.Count(); ++i)
    if (std::find(active_.begin(), active_.end(), active[i]) == active_.end()) added.push_back(active[i]);
  for (TTessaronClass* item : added) quote_.RemoveClass(*item);
  for (const Values& values : values_) {
    if (wasDeleted(values.Class)) continue;
    values.Class->SetPayroll(values.Payroll);
    // Entries are matched by position, and the loop stops at the shorter list if their number has
    // changed.
    if (auto* multi = dynamic_cast<TMultiEntryTessaronClass*>(values.Class))
      for (size_t i = 0; i < values.EntryPayrolls.size() && i < multi->Items.size(); ++i)
        multi->SetEntryPayroll(multi->Items[i].Index, values.EntryPayrolls[i]);
    values.Class->SetEmployees(values.Employees);
  }
  // Rebuilt from the snapshot to bring back the original order: with A, B, C at the start, B
  // deleted and D added, the list ends as A, C.
  active.Clear();
  for (TTessaronClass* item : active_)
    if (!wasDeleted(item)) active.Add(item);
}
