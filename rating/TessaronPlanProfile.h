/*
 * Holds the plan's settings as plain data: the rate book fills it once while a quote is
 * constructed, and the quote then reads its flags and dates to decide what to load and whether it
 * can rate.
 */
#pragma once
// The plan record of one plan and state (WCPLAN) with its web link. A new profile holds
// zero, false and empty text everywhere.
#include <QString>
#include <QtGlobal>

#include "foundation/DateTime.h"

struct TTessaronPlanProfile {
  TDateTime Rate_Chang = 0;
  // A quote's class date must lie from Min_Date to Max_Date and from Effect_1 to Exp_2, both ends
  // included.
  TDateTime Min_Date = 0;
  TDateTime Max_Date = 0;
  TDateTime Effect_1 = 0;
  TDateTime Effect_2 = 0;
  TDateTime Exp_1 = 0;
  TDateTime Exp_2 = 0;
  double Down = 0;
  qint32 Min_Down = 0;
  qint32 MinPremTyp = 0;
  QString ACORD_Name;
  qint32 Acord_Type = 0;
  QString TVK_Acord;
  QString STATE_TEXT;
  QString ACORD_IDNT;
  QString ASSESS_NAM;
  bool PLAN_KEYS = false;
  bool ONLY_WKSHT = false;
  QString Waiver_nam;
  qint32 MAX_TOTAL = 0;
  qint32 MAX_CONST = 0;
  bool WKSHT_DOWN = false;
  bool HAS_FINANC = false;
  qint32 FinanceID = 0;
  // With 2 or 3 the quote loads premium discount rows.
  qint32 PrmDiscTyp = 0;
  double Min_Ex_Mod = 0;
  double Max_Ex_Mod = 0;
  QString PAYOPTFILE;
  bool Deviated = false;
  bool User_Dev = false;
  bool HasFees = false;
  bool RdOnlyACRD = false;
  bool UserDownPy = false;
  // When true, the quote calculates no premium.
  bool CalcBySeq = false;
  bool ConstMulti = false;
  bool Can_Save = false;
  bool Can_Export = false;
  QString Cleric_Cod;
  QString Sales_Cod;
  QString Driver_Cod;
  QString Cleric_Sub;
  QString Sales_Sub;
  QString Driver_Sub;
  QString Web_Link;
  QString Web_Title;
  QString Web_Update;
  qint32 Pool_App = 0;
  QString Pool_Name;
  QString CARR_ID;
};
