// ratebook-dump --data FOLDER --plan N --state XX --date mm/dd/yyyy: loads the rate book of
// one plan through the rate book's own loaders and prints what it read.
#include <QDir>
#include <QString>
#include <cstdio>
#include <set>

#include "foundation/CBDatabase.h"
#include "foundation/DateTime.h"
#include "foundation/Exception.h"
#include "rating/DownPaySchedule.h"
#include "rating/StateQuoteFactory.h"
#include "rating/TessaronDatabase.h"
#include "rating/TessaronRateBook.h"

namespace {

// Turns the command line into a plan, a state and a date, then walks one rate book section by
// section, printing each section as soon as it is loaded. The plan profile comes first because it
// can move the date and decides which rate set and class set apply; the plan keys come next
// because the later table lookups go through them. Each section is written straight to standard
// output, so a loader that throws leaves the sections before it printed. Errors go to standard
// error, with exit code 2 for a bad command line and 1 for an exception while loading.
void say(const QString& text) { std::puts(text.toLocal8Bit().constData()); }

QString money(double value) { return QString::number(value, 'f', 2); }

int usage() {
  std::fprintf(stderr, "usage: ratebook-dump --data FOLDER --plan N --state MA|NJ --date mm/dd/yyyy\n");
  return 2;
}

int dump(const QString& dataFolder, int planId, int stateId, TDateTime effective) {
  auto database = TCBDatabase::CreateDatabase<TTessaronDatabase>(dataFolder);
  // The program folder is taken to be the parent of the data folder: "/app/data/" gives "/app".
  // QDir's path has no trailing slash there, so one is added for the rate book.
  QDir programDir(dataFolder);
  programDir.cdUp();
  TTessaronRateBook book(TTessaronRateBook::QuoteStateCode, programDir.path() + QLatin1Char('/'), dataFolder,
                         *database);

  TTessaronPlanProfile profile;
  book.LoadPlanProfile(planId, stateId, profile);
  // A date before the plan's first is raised to it, so asking for 06/01/2019 with a minimum of
  // 01/01/2020 loads and prints 01/01/2020. This must come before the sets are chosen. The maximum
  // date is only printed and limits nothing here.
  if (effective < profile.Min_Date) effective = profile.Min_Date;
  // The day of the change itself already belongs to set 2. The class set below is chosen by a
  // different date, so the two numbers can differ: the rate set goes to the rating factors, the
  // class set to the classes.
  const int rateSet = effective < profile.Rate_Chang ? 1 : 2;
  const int classSet = effective >= profile.Effect_2 ? 2 : 1;
  say(QStringLiteral("plan %1 state %2 effective %3").arg(planId).arg(stateId).arg(DateToStr(effective)));
  say(QStringLiteral("profile: rate change %1, min date %2, max date %3, set 1 %4-%5, set 2 %6-%7")
          .arg(DateToStr(profile.Rate_Chang), DateToStr(profile.Min_Date), DateToStr(profile.Max_Date),
               DateToStr(profile.Effect_1), DateToStr(profile.Exp_1), DateToStr(profile.Effect_2),
               DateToStr(profile.Exp_2)));
  // The three-argument form of arg fills its places in one pass, so a percent sign and digit
  // inside a name from the tables is not taken for another placeholder.
  say(QStringLiteral("profile: down %1%, min down %2, assessment name \"%3\", carrier \"%4\", discount type %5")
          .arg(money(profile.Down))
          .arg(profile.Min_Down)
          .arg(profile.ASSESS_NAM, profile.CARR_ID.trimmed())
          .arg(profile.PrmDiscTyp));
  say(QStringLiteral("rate set %1, class set %2").arg(rateSet).arg(classSet));

  TPlanKeyList keys;
  book.LoadPlanKeys(planId, stateId, keys);
  say(QStringLiteral("plan keys: %1").arg(keys.size()));
  for (const auto& key : keys)
    say(QStringLiteral("  kind %1 -> plan %2 state %3").arg(key->Key).arg(key->Sub_Broker).arg(key->Sub_State));
  // Each kind of table can be kept under another plan and state than the ones asked for, so the
  // sections below resolve their own pair first. The lambda reads keys by reference and needs the
  // list loaded above.
  auto ids = [&](quint8 kind) { return ResolvePlanKey(keys, kind, planId, stateId); };

  TTessaronClass* drivers = nullptr;
  TTessaronClass* sales = nullptr;
  TTessaronClass* clerical = nullptr;
  const TPlanStateIds classIds = ids(TPlanKey::Classes);
  auto classes = book.LoadClasses(classIds.PlanId, classIds.StateId, drivers, sales, clerical, profile,
                                  profile.CARR_ID, classSet);
  // Runs on the list LoadClasses returned and before it is counted, so the count and the rows
  // printed below show the list as both loaders leave it.
  book.LoadUserClasses(*classes);
  say(QStringLiteral("classes: %1").arg(classes->size()));
  for (const auto& item : *classes)
    say(QStringLiteral("  %1 %2 | %3 | type %4 state %5 carrier %6 deviation %7 min %8 loss %9")
            .arg(item->Code, -4)
            .arg(item->SubCode, -4)
            .arg(item->GetDisplayPhrase())
            .arg(item->CalcType)
            .arg(money(item->StateRate), money(item->CarrierRate), QString::number(item->Deviation, 'f', 3))
            .arg(item->MinimumPremium)
            .arg(item->LossConstant));
  // Any of the three classes may be null after loading, and is then shown as a dash.
  say(QStringLiteral("clerical %1, sales %2, drivers %3")
          .arg(clerical ? clerical->Code : QStringLiteral("-"), sales ? sales->Code : QStringLiteral("-"),
               drivers ? drivers->Code : QStringLiteral("-")));

  const TPlanStateIds factorIds = ids(TPlanKey::RatingFactors);
  auto factors = book.LoadRatingFactors(factorIds.PlanId, stateId, rateSet);
  say(QStringLiteral("factors: assessment %1%2, discount %3 over %4, expense constants %5/%6/%7, terrorism %8/%9")
          .arg(factors->ASSESSMENT)
          .arg(factors->ASS_PERCNT ? QStringLiteral(" (percent)") : QString())
          .arg(factors->PRM_DSC_PR)
          .arg(factors->PRM_DSC_MN)
          .arg(factors->EXP_CNT_HI)
          .arg(factors->EXP_CNT_MD)
          .arg(factors->EXP_CNT_LO)
          .arg(factors->Terror)
          .arg(factors->Terror_Dom));
  // The hazard codes are optional: with a null pointer the line is left out rather than printed
  // with a zero count.
  if (factors->HazardCodes) say(QStringLiteral("hazard codes: %1").arg(factors->HazardCodes->Count()));

  const TPlanStateIds discountIds = ids(TPlanKey::PremiumDiscount);
  TPremiumDiscountList discounts;
  book.LoadPremiumDiscounts(discountIds.PlanId, discountIds.StateId, discounts);
  say(QStringLiteral("discount rows: %1").arg(discounts.size()));
  for (const auto& row : discounts)
    say(QStringLiteral("  schedule %1: %2 - %3 discount %4")
            .arg(row.ID3)
            .arg(money(row.Value1), money(row.Value2))
            .arg(row.Discount));

  const TPlanStateIds downIds = ids(TPlanKey::DownPayment);
  // The schedule reads the rate book's own WCDOWN table, and its constructor takes the state
  // before the plan, the reverse of the loaders around it.
  TDownPaySchedule schedule(*book.WCDOWN, downIds.StateId, downIds.PlanId);
  say(QStringLiteral("down-payment rows: %1").arg(schedule.Rows.size()));
  for (const auto& row : schedule.Rows)
    say(QStringLiteral("  %1 - %2: %3% down, %4")
            .arg(money(row.Low), money(row.High), money(row.Percent), TDownPaySchedule::GetInstallmentText(row)));

  const TPlanStateIds outputIds = ids(TPlanKey::Output);
  auto output = book.LoadOutputInfo(outputIds.PlanId, outputIds.StateId);
  say(QStringLiteral("output 1: \"%1\" \"%2\"").arg(output->S_FIELD1_1, output->S_FIELD2_1));
  say(QStringLiteral("output 2: \"%1\" \"%2\"").arg(output->S_FIELD1_2, output->S_FIELD2_2));

  const TPlanStateIds miscIds = ids(TPlanKey::MiscFactors);
  auto misc = book.LoadMiscFactors(miscIds.PlanId, miscIds.StateId);
  say(QStringLiteral("miscellaneous factors: %1").arg(misc->size()));
  for (const auto& factor : *misc)
    say(QStringLiteral("  type %1 index %2 value %3").arg(factor.Type).arg(factor.Index).arg(factor.Value));

  // The finance ID is used only when the profile says the plan has financing, so plans without it
  // print no agreement line.
  if (profile.HAS_FINANC) {
    auto agreement = book.LoadFinanceAgreement(profile.FinanceID);
    say(QStringLiteral("finance agreement %1: \"%2\"").arg(agreement->ID).arg(agreement->Name));
  }
  const TPlanStateIds documentIds = ids(TPlanKey::Documents);
  QList<TDocument> documents;
  // The call both fills the list and returns the number printed, so it has to run before the loop
  // over the names.
  say(QStringLiteral("documents: %1").arg(book.LoadDocumentList(documentIds.PlanId, documentIds.StateId, documents)));
  for (const auto& document : documents) say(QStringLiteral("  %1").arg(document.Name));
  // Reached only when no loader threw, so output that lacks this last line is a partial dump.
  say(QStringLiteral("rate book loaded"));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QString data, state, date;
  // Stays -1 until --plan is read, which tells a missing option from plan 0, a number the check
  // below accepts.
  int plan = -1;
  std::set<QString> given;
  // Options are read in pairs, so a last word without a partner is never looked at here; the
  // argument count check after the loop catches it.
  for (int i = 1; i + 1 < argc; i += 2) {
    const QString option = QString::fromLocal8Bit(argv[i]);
    const QString value = QString::fromLocal8Bit(argv[i + 1]);
    if (!given.insert(option).second) {
      std::fprintf(stderr, "The option %s is given twice\n", option.toLocal8Bit().constData());
      return 2;
    }
    if (option == QStringLiteral("--data")) {
      data = value;
    } else if (option == QStringLiteral("--plan")) {
      bool ok = false;
      plan = value.trimmed().toInt(&ok);
      if (!ok || plan < 0) {
        std::fprintf(stderr, "--plan takes a plan number, not \"%s\"\n", value.toLocal8Bit().constData());
        return 2;
      }
    } else if (option == QStringLiteral("--state"))
      state = value.toUpper();
    else if (option == QStringLiteral("--date"))
      date = value;
    else
      return usage();
  }
  // Complete pairs plus the program's name make an odd count: four options give 9, and 8 means a
  // value is missing. A missing state is not tested here but reaches the lookup below as empty
  // text.
  if (argc % 2 == 0 || data.isEmpty() || plan < 0 || date.isEmpty()) return usage();
  const int stateId = StateIdOfAbbreviation(state);
  if (stateId == 0) {
    std::fprintf(stderr, "unknown state \"%s\" (MA or NJ)\n", state.toLocal8Bit().constData());
    return 2;
  }
  // The folder is handed on as a prefix ending in a separator, so "/app/data" becomes
  // "/app/data/". A closing backslash is accepted as well.
  if (!data.endsWith(QLatin1Char('/')) && !data.endsWith(QLatin1Char('\\'))) data += QLatin1Char('/');
  try {
    // The date is converted inside the try, so an Exception raised by the conversion ends like one
    // from a loader: its message on standard error and exit code 1.
    return dump(data, plan, stateId, StrToDate(date));
  } catch (const Exception& error) {
    std::fprintf(stderr, "%s\n", error.Message().toLocal8Bit().constData());
    return 1;
  }
}
