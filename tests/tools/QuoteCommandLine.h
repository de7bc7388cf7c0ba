#pragma once
// What rate-quote and quote-store share on the command line: the rating options, and how
// a rated quote and the system's messages are printed.
#include <QString>
#include <QStringList>
#include <functional>
#include <set>

#include "rating/PremiumTerm.h"
#include "rating/QuoteRunner.h"

// The rating options, for the tools' usage texts.
extern const char* const kRatingOptionsUsage;

class TQuoteArguments {
 public:
  enum class TParse { Ok, Usage, Failed };

  // Reads "--option value" pairs from args[first] on: --data, --state, --plan, --date,
  // --class, --employees and --input fill Request; any other goes to `other`, which
  // returns false for one it does not know either. Failed: a malformed class or input,
  // or an option other than --class, --employees and --input given twice, already told
  // on standard error.
  TParse Parse(const QStringList& args, int first,
               const std::function<bool(const QString& option, const QString& value)>& other = {});
  // For a tool that takes the data folder before its command.
  void SetDataFolder(const QString& folder) {
    Request.DataFolder = folder;
    hasData_ = true;
    given_.insert(QStringLiteral("--data"));
  }
  // The data folder, state, plan and date were all given.
  bool Complete() const { return hasData_ && hasState_ && hasPlan_ && hasDate_; }

  TQuoteRequest Request;

 private:
  bool hasData_ = false, hasState_ = false, hasPlan_ = false, hasDate_ = false;
  std::set<QString> given_;  // the options given so far that may be given once
};

void PrintError(const QString& text);
// The messages the quote showed, on standard error (the one that stopped it last, once);
// true when it rated.
bool ReportMessages(const TQuoteResult& result);
// "Name: value" per term on standard output, in calculation order (TotalPremium last).
void PrintTerms(const TPremiumTerms& terms);
