// rate-quote --data FOLDER --state MA|NJ --plan N --date mm/dd/yyyy
//            [--class CODE[-SUB]=PAYROLL]... [--employees CODE[-SUB]=COUNT]... [--input NAME=VALUE]...
// Rates one quote from a rate book without any window and prints its premium terms, one
// "Name: value" per line in calculation order, TotalPremium last. Each --input is applied
// as if the agent typed it and left the field (a list takes the text of its entry).
// Exits 1 when the quote cannot be rated, and 2, with the field handler's message and no
// total, when a class or input was not taken as given (a class named twice, a value a
// handler refused, reset or changed other than by the sign it gives credits and rates).
#include <QCoreApplication>
#include <cstdio>

#include "QuoteCommandLine.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: rate-quote --data FOLDER %s\n", kRatingOptionsUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  TQuoteArguments arguments;
  switch (arguments.Parse(app.arguments(), 1)) {
    case TQuoteArguments::TParse::Usage: return usage();
    case TQuoteArguments::TParse::Failed: return 2;
    case TQuoteArguments::TParse::Ok: break;
  }
  if (!arguments.Complete()) return usage();
  const TQuoteResult result = RunQuote(arguments.Request);
  if (!ReportMessages(result)) return result.InputRefused ? 2 : 1;
  PrintTerms(result.Terms);
  return 0;
}
