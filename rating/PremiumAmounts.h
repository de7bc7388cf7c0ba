#pragma once
// The premium amounts of a workers' compensation quote, whole dollars, as its last
// calculation left them. Only the quote writes them; windows and printouts read them.
#include <QtGlobal>

struct TPremiumAmounts {
  qint32 TotalPremium = 0;
  qint32 ManualPremium = 0;
  qint32 PartTwoPremium = 0;
  qint32 PartTwoBalance = 0;
  qint32 UnmodifiedPremium = 0;
  qint32 ModifiedPremium = 0;
  qint32 BalanceToMinimum = 0;
  qint32 MinimumPremium = 0;
  qint32 StandardPremium = 0;
  qint32 PremiumDiscount = 0;
  qint32 ExpenseConstant = 0;
  qint32 Subtotal = 0;
  qint32 Assessment = 0;
  qint32 ScheduleMod = 0;
  qint32 Reserved = 0;
  qint32 BenefitsDeductible = 0;
  qint32 MedicalDeductible = 0;
  qint32 MeritAdjustment = 0;
  qint32 ExpModAmount = 0;
  qint32 ARAPAmount = 0;
  qint32 LossConstantAmount = 0;
  qint32 ConstructionCreditAmount = 0;
  qint32 Fees = 0;
  qint32 TerrorismForeign = 0;
  qint32 TerrorismDomestic = 0;
};
