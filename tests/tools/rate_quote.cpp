// rate-quote --data FOLDER --state MA|NJ --plan N --date mm/dd/yyyy
//            [--class CODE[-SUB]=PAYROLL]... [--employees CODE[-SUB]=COUNT]... [--input NAME=VALUE]...
// Rates one quote from a rate book without any window and prints its premium terms, one
// "Name: value" per line in calculation order, TotalPremium last. Each --input is applied
// as if the agent typed it and left the field (a list takes the text of its entry).
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <cstdio>

#include "foundation/DateTime.h"
#include "foundation/Exception.h"
#include "rating/QuoteError.h"
#include "rating/QuoteRunner.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: rate-quote --data FOLDER --state MA|NJ --plan N --date mm/dd/yyyy\n"
               "                  [--class CODE[-SUB]=PAYROLL]... [--employees CODE[-SUB]=COUNT]...\n"
               "                  [--input CONTROLNAME=VALUE]...\n");
  return 2;
}

void printError(const QString& text) { std::fprintf(stderr, "%s\n", qPrintable(text)); }

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  TQuoteRequest request;
  request.ForwardMessages = false;
  bool hasData = false, hasState = false, hasPlan = false, hasDate = false;
  try {
    for (int i = 1; i < args.size(); ++i) {
      const QString& option = args[i];
      if (i + 1 >= args.size()) return usage();
      const QString value = args[++i];
      if (option == QStringLiteral("--data")) {
        request.DataFolder = value;
        hasData = true;
      } else if (option == QStringLiteral("--state")) {
        request.State = value;
        hasState = true;
      } else if (option == QStringLiteral("--plan")) {
        bool ok = false;
        request.PlanID = value.toInt(&ok);
        if (!ok) return usage();
        hasPlan = true;
      } else if (option == QStringLiteral("--date")) {
        request.EffectiveDate = StrToDate(value);
        hasDate = true;
      } else if (option == QStringLiteral("--class")) {
        request.Payrolls.push_back(ParseClassAmount(value));
      } else if (option == QStringLiteral("--employees")) {
        request.Employees.push_back(ParseClassAmount(value));
      } else if (option == QStringLiteral("--input")) {
        request.Inputs.push_back(ParseInputAssignment(value));
      } else {
        return usage();
      }
    }
  } catch (const Exception& e) {
    printError(e.Message());
    return 2;
  }
  if (!hasData || !hasState || !hasPlan || !hasDate) return usage();

  const TQuoteResult result = RunQuote(request);
  for (const QString& message : result.Messages)
    if (!result.Rated && message == result.Error) continue;
    else printError(message);
  if (!result.Rated) {
    printError(result.Error);
    return 1;
  }
  for (const TPremiumTerm& term : result.Terms)
    std::printf("%s: %d\n", qPrintable(term.Name), term.Amount);
  return 0;
}
