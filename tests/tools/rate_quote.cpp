// rate-quote --data FOLDER --state MA|NJ --plan N --date mm/dd/yyyy
//            [--class CODE[-SUB]=PAYROLL]... [--employees CODE[-SUB]=COUNT]... [--input NAME=VALUE]...
// Rates one quote from a rate book without any window and prints its premium terms, one
// "Name: value" per line in calculation order, TotalPremium last. Each --input is applied
// as if the agent typed it and left the field (a list takes the text of its entry).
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
  if (!ReportMessages(result)) return 1;
  PrintTerms(result.Terms);
  return 0;
}
