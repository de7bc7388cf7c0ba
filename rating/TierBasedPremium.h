#pragma once
// One row of a premium tier table (tierprem): a value for a range of dates or amounts.
// The rate book reads the rows; the rating inputs look the ranges up (FindTier).
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/DateTime.h"

class TCBTable;

class TTierBasedPremium {
 public:
  TTierBasedPremium(qint32 planId, qint32 itemId, qint32 stateId)
      : PlanId(planId), ItemId(itemId), StateId(stateId) {}

  // Reads From, To, AsValue and Value of the current row, its bounds as DateRange says:
  // a bound that is not a date, or not a number, raises ECBDBError naming field, record
  // and table, rather than leave a row that no value would ever find.
  void LoadFromTable(TCBTable& table);

  // A date-range row holds the date, any other row the amount, both bounds included
  // (From and To read as "mm/dd/yyyy" dates or as numbers). A bound set by code that does
  // not read as a date or number matches nothing.
  bool Matches(double amount, TDateTime date) const;

  bool DateRange = false;  // From and To are dates rather than amounts
  qint32 PlanId;
  qint32 ItemId;
  qint32 StateId;
  qint32 FileNumber = 0;
  QString FromText;
  QString ToText;
  bool AsValue = false;
  double TierValue = 0;

 private:
  // The bounds as read, kept while the texts and the kind of range stay as they were:
  // a calculation looks the rows up again and again.
  struct TBounds {
    QString FromText;
    QString ToText;
    bool DateRange;
    bool Valid;
    double From;
    double To;
  };
  const TBounds& Bounds() const;
  mutable std::optional<TBounds> bounds_;
};

using TTierList = std::vector<std::unique_ptr<TTierBasedPremium>>;

// The first row of the list that holds the amount or date; null when none does.
const TTierBasedPremium* FindTier(const TTierList& list, double amount, TDateTime date);
