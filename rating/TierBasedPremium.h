#pragma once
// One row of a premium tier table (tierprem): a value for a range of dates or amounts.
// The quote model looks the ranges up; the rate book only reads the rows.
#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

class TCBTable;

class TTierBasedPremium {
 public:
  TTierBasedPremium(qint32 planId, qint32 itemId, qint32 stateId)
      : PlanId(planId), ItemId(itemId), StateId(stateId) {}

  // Reads From, To, AsValue and Value of the current row.
  void LoadFromTable(TCBTable& table);

  bool DateRange = false;  // From and To are dates rather than amounts
  qint32 PlanId;
  qint32 ItemId;
  qint32 StateId;
  qint32 FileNumber = 0;
  QString FromText;
  QString ToText;
  bool AsValue = false;
  double TierValue = 0;
};

using TTierList = std::vector<std::unique_ptr<TTierBasedPremium>>;
