/*
 * Turns the command line into a quote request and prints what rating it gave. Parse walks the
 * arguments in pairs, stores the options it knows in Request and offers the others to the caller's
 * handler. Its Ok means only that the pairs were readable; Complete tells whether the required
 * ones were there. Error text goes through PrintError to standard error, while PrintTerms keeps
 * standard output for the amounts.
 */
#include "QuoteCommandLine.h"

#include <cstdio>

#include "foundation/DateTime.h"
#include "foundation/Exception.h"

const char* const kRatingOptionsUsage =
    "--state MA|NJ --plan N --date mm/dd/yyyy\n"
    "        [--class CODE[-SUB]=PAYROLL]... [--employees CODE[-SUB]=COUNT]... [--input CONTROLNAME=VALUE]...";

TQuoteArguments::TParse TQuoteArguments::Parse(
    const QStringList& args, int first, const std::function<bool(const QString&, const QString&)>& other) {
  Request.ForwardMessages = false;
  try {
    for (int i = first; i < args.size(); ++i) {
      const QString& option = args[i];
      // An option that comes last has no value, which is a usage error even when its name is
      // known.
      if (i + 1 >= args.size()) return TParse::Usage;
      const QString value = args[++i];
      // Classes and inputs come one per option; any other option given twice would let
      // the last one win without a word.
      const bool repeatable = option == QStringLiteral("--class") || option == QStringLiteral("--employees") ||
                              option == QStringLiteral("--input");
      // insert reports false in second when the name is already in the set, which includes
      // "--data" after SetDataFolder. Options meant for the caller's handler are checked here too.
      if (!repeatable && option.startsWith(QStringLiteral("--")) && !given_.insert(option).second) {
        PrintError(QStringLiteral("The option ") + option + QStringLiteral(" is given twice"));
        return TParse::Failed;
      }
      if (option == QStringLiteral("--data")) {
        Request.DataFolder = value;
        hasData_ = true;
      } else if (option == QStringLiteral("--state")) {
        Request.State = value;
        hasState_ = true;
      } else if (option == QStringLiteral("--plan")) {
        bool ok = false;
        Request.PlanID = value.toInt(&ok);
        // Text that is not wholly a number, such as "12x", leaves ok false.
        if (!ok) return TParse::Usage;
        hasPlan_ = true;
      } else if (option == QStringLiteral("--date")) {
        Request.EffectiveDate = StrToDate(value);
        hasDate_ = true;
      } else if (option == QStringLiteral("--class")) {
        Request.Payrolls.push_back(ParseClassAmount(value));
      } else if (option == QStringLiteral("--employees")) {
        Request.Employees.push_back(ParseClassAmount(value));
      } else if (option == QStringLiteral("--input")) {
        Request.Inputs.push_back(ParseInputAssignment(value));
      } else if (!other || !other(option, value)) {
        return TParse::Usage;
      }
    }
  } catch (const Exception& e) {
    // Values stored before the failing one stay in Request, so it should not be used after Failed.
    PrintError(e.Message());
    return TParse::Failed;
  }
  return TParse::Ok;
}

void PrintError(const QString& text) {
  // A message box breaks its lines with CR (or CR LF); on a terminal a bare CR would print
  // the next line over the one before.
  QString lines = text;
  // The pair must be replaced first, or "a\r\nb" would become "a\n\nb" with an empty line between.
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  std::fprintf(stderr, "%s\n", qPrintable(lines));
}

bool ReportMessages(const TQuoteResult& result) {
  // With messages A and B and a quote stopped by B, the loop prints A and skips B, which then
  // follows once as the last line.
  for (const QString& message : result.Messages)
    if (result.Rated || message != result.Error) PrintError(message);
  if (!result.Rated) PrintError(result.Error);
  return result.Rated;
}

void PrintTerms(const TPremiumTerms& terms) {
  for (const TPremiumTerm& term : terms) std::printf("%s: %d\n", qPrintable(term.Name), term.Amount);
}
