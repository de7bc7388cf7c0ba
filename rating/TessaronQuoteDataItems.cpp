// The quote's numbered data items: every value that the insurance forms, the premium
// window and the data files read by number. The numbers are part of the installed form
// and export tables and never change.
#include <cmath>

#include "foundation/AgencyInformation.h"
#include "foundation/DateText.h"
#include "foundation/DateTime.h"
#include "rating/ComboItemData.h"
#include "rating/CustLOBInfo.h"
#include "rating/InputControl.h"
#include "rating/ModelInputControl.h"
#include "rating/QuoteDataItems.h"
#include "rating/TessaronAppInfo.h"
#include "rating/TessaronQuote.h"

namespace {

// Made on the first call and kept for the run. It starts as an empty function, which
// DataItemAgency reads as "no source set".
TDataItemAgencySource& agencySource() {
  static TDataItemAgencySource source;
  return source;
}

// Gives the same day of the next month with the time of day kept. December rolls over to January
// of the next year. January 31 of 2025 becomes month 2, day 31; the loop lowers the day through 30
// and 29 to 28, where it stops, and February 28 is encoded after it.
TDateTime addMonth(TDateTime date) {
  int year = 0, month = 0, day = 0;
  DecodeDate(date, year, month, day);
  if (++month > 12) {
    month = 1;
    ++year;
  }
  // Marks that no date has been encoded yet, which the test after the loop relies on.
  TDateTime result = NullDate;
  // The last day of a shorter month stands for a day it does not have.
  while (day > 28 && !TryEncodeDate(year, month, day, result)) --day;
  // Days up to 28 exist in every month, so the loop does not try them and they are encoded here,
  // as is a day the loop has brought down to 28.
  if (result == NullDate) TryEncodeDate(year, month, day, result);
  return result + (date - std::floor(date));
}

// Plain digits with a minus sign where needed, without a currency sign or thousands separators;
// the forms get the bare number.
QString amount(qint32 value) { return QString::number(value); }

// The shortest general form of up to 15 significant digits; an exponent is written as
// "1.5E-5".
QString generalNumber(double value) {
  // The exponent is read as a number and written again to lose its padding: 0.000015 comes as
  // "1.5e-05", its "-05" is read as -5, and the result is "1.5E-5". A text without an exponent is
  // returned as it is.
  QString text = QString::number(value, 'g', 15);
  const int e = text.indexOf(QLatin1Char('e'));
  if (e < 0) return text;
  const int exponent = text.mid(e + 1).toInt();
  return text.left(e) + QLatin1Char('E') + QString::number(exponent);
}

// "-" when the amount is 0, else the control's text trimmed.
QString dashRule(qint32 value, const TInputControl* control) {
  // The amount decides between the dash and the text; what is shown is the agent's entry, not the
  // amount it led to.
  return value == 0 ? QStringLiteral("-") : TTessaronQuote::ControlText(control).trimmed();
}

// The comma and blanks are put in whatever the parts hold, so an empty part does not close the
// gap.
QString cityLine(const QString& city, const QString& state, const QString& zip) {
  return city + QStringLiteral(", ") + state + QStringLiteral(" ") + zip;
}

}  // namespace

// Replaces the source for all quotes, since it is shared by the whole program. Setting an empty
// function brings back the application's own agency profile.
void SetDataItemAgencySource(TDataItemAgencySource source) { agencySource() = std::move(source); }

// A source that is set has the last word: when it answers null, the application's profile is not
// tried. The caller does not own the record and must allow for null.
const TAgencyInformation* DataItemAgency() {
  if (agencySource()) return agencySource()();
  TTessaronAppInfo* info = TessaronAppInfo();
  return info && info->AgencyProfile ? &info->AgencyProfile->Current() : nullptr;
}

// Turns an item number into its text. Amounts are read from the quote's fields as they stand, so
// they are as current as its last calculation. An unknown number gives an empty text, just as a
// missing value often does, so a caller cannot tell the two apart. The argument matters to items
// 135 to 138 alone.
QString TTessaronQuote::GetDataItemText(int item, int argument) {
  const TAgencyInformation empty;
  // Stands in when there is no agency, so the agency items need no null test of their own. It has
  // to live as long as the reference taken below.
  const TAgencyInformation* found = DataItemAgency();
  const TAgencyInformation& agency = found ? *found : empty;
  // Taken for every item, so the quote must have its header even when the number asked for does
  // not use it.
  const TCustLOBInfo& header = *LOBInfo;
  // Dates carry four-digit years while a form window shows them.
  const QString yearForm = AcordForm ? QStringLiteral("mm/dd/yyyy") : QStringLiteral("mm/dd/yy");
  const TDateTime nextYear = AddYearsToDate(EffectiveDate, 1);
  // Serves the three special classes, whose items lie in blocks of four from 70, 80 and 90. The
  // item less the start of its block is the column: 72 gives 2, the clerical class's carrier rate
  // with two decimals. A class that is null or not in the quote gives an empty text.
  const auto classRule = [this](TTessaronClass* item, int column) -> QString {
    if (!item || !HasClass(*item)) return QString();
    switch (column) {
      case 0: return QString::number(item->Employees);
      case 1: return QString::number(item->GetPayroll());
      case 2: return QString::number(item->CarrierRate, 'f', 2);
      default: return QString::number(item->GetPremium());
    }
  };
  // Items 41 to 43 read the parts with value(), which gives an empty text for a part that is not
  // there.
  const QStringList partTwo = SplitPartTwoLimits(ControlText(lstPartTwo).trimmed());

  switch (item) {
    case 1: return amount(ManualPremium);
    case 2: return amount(PartTwoPremium);
    case 3: return amount(UnmodifiedPremium);
    case 4: return amount(BenefitsDeductible);
    case 5: return amount(MedicalDeductible);
    case 6: return amount(MeritAdjustment);
    case 7: return amount(ExpModAmount);
    case 8: return amount(ScheduleMod);
    case 9: return amount(ModifiedPremium);
    case 10: return amount(BalanceToMinimum);
    case 11: return amount(StandardPremium);
    case 12: return amount(ARAPAmount);
    case 13: return amount(PremiumDiscount);
    case 14: return amount(ExpenseConstant);
    // Unlike the other amounts, a zero assessment leaves the field blank instead of printing 0.
    case 15: return Assessment == 0 ? QString() : amount(Assessment);
    case 16: return amount(TotalPremium);
    case 17: return amount(LossConstantAmount);
    case 18: return amount(ConstructionCreditAmount);
    case 19: {
      const TComboItemData* data = lstPartTwo ? lstPartTwo->SelectedItemData() : nullptr;
      return data ? QString::number(data->Data1, 'f', 3) : QString();
    }
    case 20: return ControlText(lstBenefits).trimmed();
    case 21: return ControlText(txtExpMod).trimmed();
    case 22: return ControlText(txtARAP).trimmed();
    case 23: return amount(MinimumPremium);
    case 24: return GetDownPaymentText();
    case 25: return agency.Name;
    case 26: return agency.Attn;
    case 27: return agency.Street;
    case 28: return cityLine(agency.City, agency.State, agency.Zip);
    case 29: return agency.Phone;
    case 30: return agency.ProducerID;
    case 31: return FormatDateTime(yearForm, Today());
    case 32: return OutputInfo ? OutputInfo->S_FIELD1_2 : QString();
    case 33: return OutputInfo ? OutputInfo->S_FIELD2_2 : QString();
    case 34: return ControlText(lstPartTwo);
    case 37: return FormatDateTime(yearForm, EffectiveDate);
    case 38: return FormatDateTime(yearForm, nextYear);
    case 39: return FormatDateTime(QStringLiteral("mm/dd"), nextYear);
    case 40: return PlanProfile.STATE_TEXT;
    case 41: return partTwo.value(0);
    case 42: return partTwo.value(1);
    case 43: return partTwo.value(2);
    case 44: return Customer.Company();
    case 45: return Customer.FirstName() + QStringLiteral(" ") + Customer.LastName();
    case 46: return Customer.Street();
    case 47: return cityLine(Customer.City(), Customer.State(), Customer.Zip());
    // Blanks are put in front so that the text ends at a fixed column: one of 20 characters gets
    // 45 blanks for width 65. A longer text is not cut. With no text the marker word is returned
    // instead of a blank.
    case 48: {
      const QString ident = PlanProfile.ACORD_IDNT.trimmed();
      if (ident.isEmpty()) return QStringLiteral("DO_NOT_ADD");
      return ident.rightJustified(AcordForm ? 90 : 65, QLatin1Char(' '));
    }
    case 49: return QStringLiteral("0");
    case 50: return Customer.WorkPhone().trimmed();
    case 51: return FormatDateTime(QStringLiteral("mm/dd/yyyy"), addMonth(EffectiveDate));
    case 52: return FormatDateTime(QStringLiteral("d"), EffectiveDate);
    case 53: return FormatDateTime(QStringLiteral("mmmm"), EffectiveDate);
    // Items 54 and 55 keep two-digit years even while AcordForm is set, as item 145 keeps four
    // digits without it; the items using yearForm follow the form.
    case 54: return FormatDateTime(QStringLiteral("mm/dd/yy"), EffectiveDate);
    case 55: return FormatDateTime(QStringLiteral("mm/dd/yy"), nextYear);
    case 56: return FormatDateTime(QStringLiteral("mmmm, yyyy"), EffectiveDate);
    case 57: return amount(PartTwoBalance);
    case 58: return agency.Fax;
    case 59: return amount(Fees);
    case 60: return Customer.Street() + QStringLiteral("   ") + cityLine(Customer.City(), Customer.State(), Customer.Zip());
    case 61: return agency.Street + QStringLiteral("   ") + cityLine(agency.City, agency.State, agency.Zip);
    // The experience amount goes first and the merit amount fills in when it is 0: amounts of 0
    // and -120 give "-120".
    case 62: return amount(ExpModAmount != 0 ? ExpModAmount : MeritAdjustment);
    case 63: return dashRule(ExpModAmount, txtExpMod);
    case 64: return dashRule(MeritAdjustment, lstMerit);
    case 65: return dashRule(ARAPAmount, txtARAP);
    case 66: return Factors() ? QString::number(Factors()->ASSESSMENT * 100, 'f', 1) : QString();
    case 67: return dashRule(ConstructionCreditAmount, txtConstCredit);
    case 68: return QStringLiteral("0");
    case 69: return dashRule(MedicalDeductible, lstMedical);
    case 70: case 71: case 72: case 73: return classRule(GetClericalClass(), item - 70);
    case 80: case 81: case 82: case 83: return classRule(GetDriversClass(), item - 80);
    case 90: case 91: case 92: case 93: return classRule(GetSalesClass(), item - 90);
    case 100:
      // Two blanks stand before the zip here, where cityLine puts one, so using cityLine would
      // change the text of this item.
      return header.Street + QStringLiteral("   ") + header.City + QStringLiteral(", ") + header.State +
             QStringLiteral("  ") + header.Zip;
    case 101: return amount(Subtotal);
    case 102: return header.Street;
    case 103: return header.City;
    case 104: return header.State;
    case 105: return header.Zip;
    case 110: return Customer.City();
    case 111: return Customer.State();
    case 112: return Customer.Zip();
    case 120: return agency.City;
    case 121: return agency.State;
    case 122: return agency.Zip;
    case 130: return amount(TerrorismForeign);
    // The table's rate is divided by 100 for display: 0.005 becomes 0.00005 and is written "5E-5".
    case 131: return Factors() ? generalNumber(Factors()->Terror * 0.01) : QString();
    case 132: return amount(TerrorismDomestic);
    case 133: return Customer.FirstName();
    case 134: return Customer.LastName();
    // The argument counts active classes from 1. A number past the last class gives an empty text,
    // so a form with more rows than the quote has classes leaves the rest blank.
    case 135: case 136: case 137: case 138: {
      if (argument < 1 || argument > ActiveClasses.Count()) return QString();
      const TTessaronClass* active = ActiveClasses[argument - 1];
      if (item == 135) return active->Code;
      if (item == 136) return active->GetPayroll() == 0 ? QStringLiteral("Y") : QStringLiteral("N");
      if (item == 137) return QString::number(active->GetPayroll());
      return QString::number(active->Employees);
    }
    // Compares the street alone, and exactly: a difference in case or blanks gives "No".
    case 139: return Customer.Street() == header.Street ? QStringLiteral("Yes") : QStringLiteral("No");
    case 140: return QString();
    case 141: return ControlText(lstPremiumDiscount);
    case 142: return ControlText(lstMerit);
    // For Massachusetts a numeric entry is rounded to a whole number, "2.5" to "2" and "3.5" to
    // "4". Elsewhere, or when the entry is no number, the text is given as typed.
    case 143: {
      const QString text = ControlText(txtConstCredit);
      if (text.isEmpty()) return QStringLiteral("0");
      double value = 0;
      // Half goes to the even neighbour, as the framework's rounding does.
      if (StateAbbrev == QStringLiteral("MA") && InputNumberOfText(text, value))
        return QString::number(qint64(std::nearbyint(value)));
      return text;
    }
    case 144: return ControlText(lstMedical);
    case 145: return FormatDateTime(QStringLiteral("mm/dd/yyyy"), EffectiveDate);
    default: return QString();
  }
}
