#pragma once
// Where a new quote's state comes from: the active state of About.ini, else the agent's
// choice among the plans of the installation's broker.
#include <QString>
#include <vector>

class TCBTable;

// The state id of "Active_State" in section "Detail" of the data folder's About.ini
// (through the state table); 0 when it is missing or names no state.
int ActiveStateFromAbout(const QString& dataFolder);

// A plan the state choice offers: its trimmed State_Name and its State_ID.
struct TStatePlan {
  QString Name;
  int StateId = 0;
};

// The plan table's rows from its first, in table order: those of the broker and, unless
// allCompanies, only the Active ones. A Broker_ID or State_ID that is not a whole number
// raises ECBDBError naming field, record and table.
std::vector<TStatePlan> StatePlansOf(TCBTable& planTable, int brokerId, bool allCompanies);
