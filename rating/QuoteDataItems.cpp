/*
 * Turns a data item number into the text that forms and documents show for it. Text looks the
 * number up in a table sorted once, on first use, and runs the entry's function on a TScope, which
 * bundles the quote, the agency and an argument. The entries read the quote's last calculated
 * amounts, its input controls, dates, customer, location and classes, and format them without
 * changing the quote. The agency comes from a replaceable source or else from the application's
 * current profile. A number without an entry gives an empty text.
 */
#include "rating/QuoteDataItems.h"

#include <algorithm>
#include <cmath>

#include "foundation/AgencyInformation.h"
#include "foundation/DateText.h"
#include "foundation/DateTime.h"
#include "rating/ComboItemData.h"
#include "rating/CustLOBInfo.h"
#include "rating/InputControl.h"
#include "rating/OutputInfo.h"
#include "rating/QuoteFormSession.h"
#include "rating/QuoteInputs.h"
#include "rating/QuoteWorksheet.h"
#include "rating/TessaronAppInfo.h"
#include "rating/TessaronQuote.h"

namespace {

TDataItemAgencySource& agencySource() {
  // A local static is built on first use, so the source can be set during start-up regardless of
  // the order in which other globals are built. The reference lets the setter replace it.
  static TDataItemAgencySource source;
  return source;
}

// Gives the same day one month later, pulled back to the month's end where needed: January 31
// becomes February 28, or 29 in a leap year.
TDateTime addMonth(TDateTime date) {
  int year = 0, month = 0, day = 0;
  DecodeDate(date, year, month, day);
  // December rolls over to January of the next year.
  if (++month > 12) {
    month = 1;
    ++year;
  }
  TDateTime result = NullDate;
  // The last day of a shorter month stands for a day it does not have.
  while (day > 28 && !TryEncodeDate(year, month, day, result)) --day;
  // Reached without a result when the day was 28 or less, or when the loop counted down to 28, a
  // day that every month has. January 31, 2023 fails as February 31, 30 and 29 and is encoded here
  // as February 28.
  if (result == NullDate) TryEncodeDate(year, month, day, result);
  // Only the whole part of the date was decoded, so the time of day is added back: a value ending
  // in .75 keeps its .75.
  return result + (date - std::floor(date));
}

// Plain digits without a currency sign or grouping, with a minus sign for credits: 1250 gives
// "1250".
QString amount(qint32 value) { return QString::number(value); }

// The shortest general form of up to 15 significant digits; an exponent is written as
// "1.5E-5".
QString generalNumber(double value) {
  // For 0.000015 Qt writes "1.5e-05". The part after the "e" is read as the number -5, which drops
  // the padding zero, and the text is put together again as "1.5E-5".
  QString text = QString::number(value, 'g', 15);
  const int e = text.indexOf(QLatin1Char('e'));
  if (e < 0) return text;
  const int exponent = text.mid(e + 1).toInt();
  return text.left(e) + QLatin1Char('E') + QString::number(exponent);
}

// "-" when the amount is 0, else the control's text trimmed.
QString dashRule(qint32 value, const TInputControl* control) {
  // The calculated amount decides, not the control: a factor typed as "1.00" that changed nothing
  // shows as "-".
  return value == 0 ? QStringLiteral("-") : TQuoteInputs::ControlText(control).trimmed();
}

// The separators are written even when a part is empty, so an address without a city still begins
// with the comma.
QString cityLine(const QString& city, const QString& state, const QString& zip) {
  return city + QStringLiteral(", ") + state + QStringLiteral(" ") + zip;
}

enum class TClassColumn { Employees, Payroll, Rate, Premium };

}  // namespace

// Replaces the source for all later lookups; setting an empty one brings back the application's
// profile.
void SetDataItemAgencySource(TDataItemAgencySource source) { agencySource() = std::move(source); }

const TAgencyInformation* DataItemAgency() {
  // The first call fetches the stored source and the second runs it. Its answer is final: a null
  // from it does not fall back to the application's profile.
  if (agencySource()) return agencySource()();
  TTessaronAppInfo* info = TessaronAppInfo();
  // Null when there is no application info or no agency profile; Text then works with an empty
  // agency.
  return info && info->AgencyProfile ? &info->AgencyProfile->Current() : nullptr;
}

// What one lookup can see. It holds references only, so it must not outlive the Text call that
// builds it.
struct TQuoteDataItems::TScope {
  const TTessaronQuote& Quote;
  const TAgencyInformation& Agency;
  int Argument;

  const TPremiumAmounts& Amounts() const { return Quote.Amounts(); }
  // Asks the quote for a premium term by its name, for amounts that have no member in
  // TPremiumAmounts.
  QString StateTerm(const char* name) const { return amount(Quote.PremiumTermAmount(QLatin1String(name))); }
  const TTvkRatingClient& Customer() const { return Quote.Customer(); }
  const TCustLOBInfo& Header() const { return *Quote.LOBInfo(); }
  // Dates carry four-digit years while a form window shows them.
  QString YearForm() const { return Quote.FormSession().AcordForm() ? QStringLiteral("mm/dd/yyyy") : QStringLiteral("mm/dd/yy"); }
  QString Date(const QString& picture, TDateTime date) const { return FormatDateTime(picture, date); }
  TDateTime Effective() const { return Quote.EffectiveDate(); }
  // The policy runs for one year, so this is the expiration date derived from the effective date.
  TDateTime NextYear() const { return AddYearsToDate(Quote.EffectiveDate(), 1); }
  QString Control(const TInputControl* control) const { return TQuoteInputs::ControlText(control); }
  QString PartTwoLimit(int part) const {
    // The selected text is split into its limits and the part is picked from 0. A text with fewer
    // parts gives an empty result, not an out-of-range access.
    return TQuoteWorksheet::SplitPartTwoLimits(Control(Quote.Inputs().Bound().lstPartTwo).trimmed()).value(part);
  }
  // The value only while the class is on the quote.
  QString ClassValue(const TTessaronClass* item, TClassColumn column) const {
    // The quote can have a clerical, sales or drivers class that is not among its classes at the
    // moment; its figures must then stay blank, not show 0.
    if (!item || !Quote.HasClass(*item)) return QString();
    switch (column) {
      case TClassColumn::Employees: return QString::number(item->Employees);
      case TClassColumn::Payroll: return QString::number(item->GetPayroll());
      case TClassColumn::Rate: return QString::number(item->CarrierRate, 'f', 2);
      // Leaves the switch for the return below it, which gives the function a result on every
      // path.
      case TClassColumn::Premium: break;
    }
    return QString::number(item->GetPremium());
  }
  // The active class at the class index; null outside the list.
  const TTessaronClass* ActiveClassAt() const {
    // The argument counts classes from 1, so 0 and anything above the count give null. Argument 1
    // reads index 0.
    if (Argument < 1 || Argument > Quote.ActiveClasses().Count()) return nullptr;
    return Quote.ActiveClasses()[Argument - 1];
  }
};

const std::vector<TQuoteDataItems::TEntry>& TQuoteDataItems::Entries() {
  using S = TScope;
  using C = TClassColumn;
  // The list is built and sorted on the first call and then shared, so pointers to its entries
  // stay valid until the program ends.
  static const std::vector<TEntry> entries = [] {
    std::vector<TEntry> list = {
        {1, "ManualPremium", [](const S& s) { return amount(s.Amounts().ManualPremium); }},
        {2, "PartTwoPremium", [](const S& s) { return amount(s.Amounts().PartTwoPremium); }},
        {3, "UnmodifiedPremium", [](const S& s) { return amount(s.Amounts().UnmodifiedPremium); }},
        {4, "BenefitsDeductible", [](const S& s) { return amount(s.Amounts().BenefitsDeductible); }},
        {5, "MedicalDeductible", [](const S& s) { return amount(s.Amounts().MedicalDeductible); }},
        {6, "MeritAdjustment", [](const S& s) { return amount(s.Amounts().MeritAdjustment); }},
        {7, "ExpModAmount", [](const S& s) { return amount(s.Amounts().ExpModAmount); }},
        {8, "ScheduleMod", [](const S& s) { return amount(s.Amounts().ScheduleMod); }},
        {9, "ModifiedPremium", [](const S& s) { return amount(s.Amounts().ModifiedPremium); }},
        {10, "BalanceToMinimum", [](const S& s) { return amount(s.Amounts().BalanceToMinimum); }},
        {11, "StandardPremium", [](const S& s) { return amount(s.Amounts().StandardPremium); }},
        {12, "ARAPAmount", [](const S& s) { return amount(s.Amounts().ARAPAmount); }},
        {13, "PremiumDiscount", [](const S& s) { return amount(s.Amounts().PremiumDiscount); }},
        {14, "ExpenseConstant", [](const S& s) { return amount(s.Amounts().ExpenseConstant); }},
        {15, "Assessment",
         [](const S& s) { return s.Amounts().Assessment == 0 ? QString() : amount(s.Amounts().Assessment); }},
        {16, "TotalPremium", [](const S& s) { return amount(s.Amounts().TotalPremium); }},
        {17, "LossConstantAmount", [](const S& s) { return amount(s.Amounts().LossConstantAmount); }},
        {18, "ConstructionCreditAmount", [](const S& s) { return amount(s.Amounts().ConstructionCreditAmount); }},
        {19, "PartTwoFactor",
         [](const S& s) {
           // The factor is taken from the data behind the selected list row, not from its visible
           // text. Without a list or selection data the item is empty.
           const TComboItemData* data = s.Quote.Inputs().Bound().lstPartTwo ? s.Quote.Inputs().Bound().lstPartTwo->SelectedItemData() : nullptr;
           return data ? QString::number(data->Data1, 'f', 3) : QString();
         }},
        {20, "BenefitsText", [](const S& s) { return s.Control(s.Quote.Inputs().Bound().lstBenefits).trimmed(); }},
        {21, "ExpModText", [](const S& s) { return s.Control(s.Quote.Inputs().Bound().txtExpMod).trimmed(); }},
        {22, "ARAPText", [](const S& s) { return s.Control(s.Quote.Inputs().Bound().txtARAP).trimmed(); }},
        {23, "MinimumPremium", [](const S& s) { return amount(s.Amounts().MinimumPremium); }},
        {24, "DownPayment", [](const S& s) { return s.Quote.GetDownPaymentText(); }},
        {25, "AgencyName", [](const S& s) { return s.Agency.Name; }},
        {26, "AgencyAttention", [](const S& s) { return s.Agency.Attn; }},
        {27, "AgencyStreet", [](const S& s) { return s.Agency.Street; }},
        {28, "AgencyCityLine", [](const S& s) { return cityLine(s.Agency.City, s.Agency.State, s.Agency.Zip); }},
        {29, "AgencyPhone", [](const S& s) { return s.Agency.Phone; }},
        {30, "AgencyProducerID", [](const S& s) { return s.Agency.ProducerID; }},
        {31, "Today", [](const S& s) { return s.Date(s.YearForm(), s.Quote.Today()); }},
        {32, "OutputField1",
         [](const S& s) { return s.Quote.OutputInfo() ? s.Quote.OutputInfo()->S_FIELD1_2 : QString(); }},
        {33, "OutputField2",
         [](const S& s) { return s.Quote.OutputInfo() ? s.Quote.OutputInfo()->S_FIELD2_2 : QString(); }},
        {34, "PartTwoText", [](const S& s) { return s.Control(s.Quote.Inputs().Bound().lstPartTwo); }},
        {37, "EffectiveDate", [](const S& s) { return s.Date(s.YearForm(), s.Effective()); }},
        {38, "ExpirationDate", [](const S& s) { return s.Date(s.YearForm(), s.NextYear()); }},
        {39, "ExpirationMonthDay", [](const S& s) { return s.Date(QStringLiteral("mm/dd"), s.NextYear()); }},
        {40, "StateText", [](const S& s) { return s.Quote.PlanProfile().STATE_TEXT; }},
        {41, "PartTwoEachAccident", [](const S& s) { return s.PartTwoLimit(0); }},
        {42, "PartTwoPolicyLimit", [](const S& s) { return s.PartTwoLimit(1); }},
        {43, "PartTwoEachEmployee", [](const S& s) { return s.PartTwoLimit(2); }},
        {44, "CustomerCompany", [](const S& s) { return s.Customer().Company(); }},
        {45, "CustomerName",
         [](const S& s) { return s.Customer().FirstName() + QStringLiteral(" ") + s.Customer().LastName(); }},
        {46, "CustomerStreet", [](const S& s) { return s.Customer().Street(); }},
        {47, "CustomerCityLine",
         [](const S& s) { return cityLine(s.Customer().City(), s.Customer().State(), s.Customer().Zip()); }},
        {48, "AcordIdentification",
         [](const S& s) {
           const QString ident = s.Quote.PlanProfile().ACORD_IDNT.trimmed();
           // SetAcordField recognizes this marker and skips the field, whereas an empty text would
           // be written to a list or a fresh form.
           if (ident.isEmpty()) return QStringLiteral("DO_NOT_ADD");
           // Pads on the left so that the text ends at the right edge of its field: 90 characters
           // in a form window, 65 elsewhere. A longer text is kept whole.
           return ident.rightJustified(s.Quote.FormSession().AcordForm() ? 90 : 65, QLatin1Char(' '));
         }},
        {49, "UnsetAmount", [](const S&) { return QStringLiteral("0"); }},
        {50, "CustomerWorkPhone", [](const S& s) { return s.Customer().WorkPhone().trimmed(); }},
        {51, "OneMonthAfterEffective",
         [](const S& s) { return s.Date(QStringLiteral("mm/dd/yyyy"), addMonth(s.Effective())); }},
        {52, "EffectiveDay", [](const S& s) { return s.Date(QStringLiteral("d"), s.Effective()); }},
        {53, "EffectiveMonth", [](const S& s) { return s.Date(QStringLiteral("mmmm"), s.Effective()); }},
        {54, "EffectiveDateShort", [](const S& s) { return s.Date(QStringLiteral("mm/dd/yy"), s.Effective()); }},
        {55, "ExpirationDateShort", [](const S& s) { return s.Date(QStringLiteral("mm/dd/yy"), s.NextYear()); }},
        {56, "EffectiveMonthYear", [](const S& s) { return s.Date(QStringLiteral("mmmm, yyyy"), s.Effective()); }},
        {57, "PartTwoBalance", [](const S& s) { return amount(s.Amounts().PartTwoBalance); }},
        {58, "AgencyFax", [](const S& s) { return s.Agency.Fax; }},
        {59, "Fees", [](const S& s) { return amount(s.Amounts().Fees); }},
        {60, "CustomerAddressLine",
         [](const S& s) {
           return s.Customer().Street() + QStringLiteral("   ") +
                  cityLine(s.Customer().City(), s.Customer().State(), s.Customer().Zip());
         }},
        {61, "AgencyAddressLine",
         [](const S& s) {
           return s.Agency.Street + QStringLiteral("   ") + cityLine(s.Agency.City, s.Agency.State, s.Agency.Zip);
         }},
        {62, "ExpModOrMeritAmount",
         [](const S& s) {
           const TPremiumAmounts& a = s.Amounts();
           // The two share one field and the experience modification wins: -120 with a merit of 50
           // gives "-120", while 0 with a merit of 50 gives "50".
           return amount(a.ExpModAmount != 0 ? a.ExpModAmount : a.MeritAdjustment);
         }},
        {63, "ExpModOrDash", [](const S& s) { return dashRule(s.Amounts().ExpModAmount, s.Quote.Inputs().Bound().txtExpMod); }},
        {64, "MeritOrDash", [](const S& s) { return dashRule(s.Amounts().MeritAdjustment, s.Quote.Inputs().Bound().lstMerit); }},
        {65, "ARAPOrDash", [](const S& s) { return dashRule(s.Amounts().ARAPAmount, s.Quote.Inputs().Bound().txtARAP); }},
        {66, "AssessmentPercent",
         [](const S& s) {
           // The factor is held as a fraction, so 0.032 is shown as "3.2". Without loaded factors
           // the text is empty.
           return s.Quote.Factors() ? QString::number(s.Quote.Factors()->ASSESSMENT * 100, 'f', 1) : QString();
         }},
        {67, "ConstructionCreditOrDash",
         [](const S& s) { return dashRule(s.Amounts().ConstructionCreditAmount, s.Quote.Inputs().Bound().txtConstCredit); }},
        {68, "Zero", [](const S&) { return QStringLiteral("0"); }},
        {69, "MedicalOrDash", [](const S& s) { return dashRule(s.Amounts().MedicalDeductible, s.Quote.Inputs().Bound().lstMedical); }},
        {70, "ClericalEmployees", [](const S& s) { return s.ClassValue(s.Quote.GetClericalClass(), C::Employees); }},
        {71, "ClericalPayroll", [](const S& s) { return s.ClassValue(s.Quote.GetClericalClass(), C::Payroll); }},
        {72, "ClericalRate", [](const S& s) { return s.ClassValue(s.Quote.GetClericalClass(), C::Rate); }},
        {73, "ClericalPremium", [](const S& s) { return s.ClassValue(s.Quote.GetClericalClass(), C::Premium); }},
        {80, "DriversEmployees", [](const S& s) { return s.ClassValue(s.Quote.GetDriversClass(), C::Employees); }},
        {81, "DriversPayroll", [](const S& s) { return s.ClassValue(s.Quote.GetDriversClass(), C::Payroll); }},
        {82, "DriversRate", [](const S& s) { return s.ClassValue(s.Quote.GetDriversClass(), C::Rate); }},
        {83, "DriversPremium", [](const S& s) { return s.ClassValue(s.Quote.GetDriversClass(), C::Premium); }},
        {90, "SalesEmployees", [](const S& s) { return s.ClassValue(s.Quote.GetSalesClass(), C::Employees); }},
        {91, "SalesPayroll", [](const S& s) { return s.ClassValue(s.Quote.GetSalesClass(), C::Payroll); }},
        {92, "SalesRate", [](const S& s) { return s.ClassValue(s.Quote.GetSalesClass(), C::Rate); }},
        {93, "SalesPremium", [](const S& s) { return s.ClassValue(s.Quote.GetSalesClass(), C::Premium); }},
        {100, "LocationAddressLine",
         [](const S& s) {
           const TCustLOBInfo& h = s.Header();
           // Two spaces precede the zip here, against one in cityLine, so the helper cannot
           // replace this without changing the printed line.
           return h.Street + QStringLiteral("   ") + h.City + QStringLiteral(", ") + h.State + QStringLiteral("  ") +
                  h.Zip;
         }},
        {101, "Subtotal", [](const S& s) { return amount(s.Amounts().Subtotal); }},
        {102, "LocationStreet", [](const S& s) { return s.Header().Street; }},
        {103, "LocationCity", [](const S& s) { return s.Header().City; }},
        {104, "LocationState", [](const S& s) { return s.Header().State; }},
        {105, "LocationZip", [](const S& s) { return s.Header().Zip; }},
        {110, "CustomerCity", [](const S& s) { return s.Customer().City(); }},
        {111, "CustomerState", [](const S& s) { return s.Customer().State(); }},
        {112, "CustomerZip", [](const S& s) { return s.Customer().Zip(); }},
        {120, "AgencyCity", [](const S& s) { return s.Agency.City; }},
        {121, "AgencyState", [](const S& s) { return s.Agency.State; }},
        {122, "AgencyZip", [](const S& s) { return s.Agency.Zip; }},
        {130, "TerrorismForeign", [](const S& s) { return amount(s.Amounts().TerrorismForeign); }},
        {131, "TerrorismRate",
         [](const S& s) { return s.Quote.Factors() ? generalNumber(s.Quote.Factors()->Terror * 0.01) : QString(); }},
        {132, "TerrorismDomestic", [](const S& s) { return amount(s.Amounts().TerrorismDomestic); }},
        {133, "CustomerFirstName", [](const S& s) { return s.Customer().FirstName(); }},
        {134, "CustomerLastName", [](const S& s) { return s.Customer().LastName(); }},
        {135, "ClassCodeAt",
         [](const S& s) {
           // This item and the next three read the class that the argument picks, and give an
           // empty text when it is outside the list.
           const TTessaronClass* item = s.ActiveClassAt();
           return item ? item->Code : QString();
         }},
        {136, "ClassIfAnyAt",
         [](const S& s) {
           const TTessaronClass* item = s.ActiveClassAt();
           if (!item) return QString();
           // A class without payroll counts as "if any" and gets "Y"; one with payroll gets "N".
           return item->GetPayroll() == 0 ? QStringLiteral("Y") : QStringLiteral("N");
         }},
        {137, "ClassPayrollAt",
         [](const S& s) {
           const TTessaronClass* item = s.ActiveClassAt();
           return item ? QString::number(item->GetPayroll()) : QString();
         }},
        {138, "ClassEmployeesAt",
         [](const S& s) {
           const TTessaronClass* item = s.ActiveClassAt();
           return item ? QString::number(item->Employees) : QString();
         }},
        {139, "LocationIsMailingAddress",
         [](const S& s) {
           // Only the streets are compared, and exactly: a difference in case or spacing gives
           // "No", and the city and zip play no part.
           return s.Customer().Street() == s.Header().Street ? QStringLiteral("Yes") : QStringLiteral("No");
         }},
        {140, "CustomerUnfilled", [](const S&) { return QString(); }},
        {141, "PremiumDiscountText", [](const S& s) { return s.Control(s.Quote.Inputs().Bound().lstPremiumDiscount); }},
        {142, "MeritText", [](const S& s) { return s.Control(s.Quote.Inputs().Bound().lstMerit); }},
        {143, "ConstructionCreditText",
         [](const S& s) {
           const QString text = s.Control(s.Quote.Inputs().Bound().txtConstCredit);
           // An empty control stands for no credit and prints "0"; other text is worded by the
           // quote, so a state can have its own form of it.
           return text.isEmpty() ? QStringLiteral("0") : s.Quote.ConstructionCreditItemText(text);
         }},
        {144, "MedicalText", [](const S& s) { return s.Control(s.Quote.Inputs().Bound().lstMedical); }},
        {145, "EffectiveDateLong", [](const S& s) { return s.Date(QStringLiteral("mm/dd/yyyy"), s.Effective()); }},
        // The terms of the total that one state computes: 0 in the other.
        {150, "PPAPAdjustment", [](const S& s) { return s.StateTerm("PPAPAdjustment"); }},
        {151, "LossManagement", [](const S& s) { return s.StateTerm("LossManagement"); }},
        {152, "ManagedCareCredit", [](const S& s) { return s.StateTerm("ManagedCareCredit"); }},
        {153, "UninsuredEmployersFund", [](const S& s) { return s.StateTerm("UninsuredEmployersFund"); }},
    };
    // Find searches by halves and needs ascending numbers. Sorting here lets a new entry stand
    // anywhere in the list, but its number must be unique, as it is not defined which of two equal
    // ones would be found.
    std::sort(list.begin(), list.end(), [](const TEntry& a, const TEntry& b) { return a.Number < b.Number; });
    return list;
  }();
  return entries;
}

const TQuoteDataItems::TEntry* TQuoteDataItems::Find(int number) {
  const std::vector<TEntry>& entries = Entries();
  // Finds the first entry whose number is not below the one asked for.
  const auto found = std::lower_bound(entries.begin(), entries.end(), number,
                                      [](const TEntry& entry, int n) { return entry.Number < n; });
  // The number must still be compared, because the list has gaps: 35 stops at entry 37 and gives
  // null, and a number above the last entry gives the end of the list.
  return found != entries.end() && found->Number == number ? &*found : nullptr;
}

QString TQuoteDataItems::Text(int item, int argument) const {
  const TEntry* entry = Find(item);
  // An unknown number is not an error, so a table row that names one simply yields no text.
  if (!entry) return QString();
  // Stands in when no agency is known, so the entries can read its fields without a test. It must
  // be declared out here, since the scope keeps a reference to it while the entry runs.
  const TAgencyInformation empty;
  const TAgencyInformation* found = DataItemAgency();
  return entry->Text(TScope{quote_, found ? *found : empty, argument});
}
