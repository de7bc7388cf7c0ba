#pragma once
// The quote's numbered data items: every value that the insurance forms, the premium
// window and the data files read by number. The numbers are part of the installed form
// and export tables and never change; each has a name and the rule that finds its text.
// Every premium term that changes the total has an item of its own name (the terms only
// one state computes take free numbers from 150 on), so the premium detail can show it.
//
// The agency's details come from the agency profile of the run's application
// information, unless a source is set (tests, or a program without one). An empty
// function puts the run's profile back.
#include <QString>
#include <functional>
#include <vector>

class TAgencyInformation;
class TTessaronQuote;

using TDataItemAgencySource = std::function<const TAgencyInformation*()>;
void SetDataItemAgencySource(TDataItemAgencySource source);
// The agency the items use now; null when there is none (the agency items are empty).
const TAgencyInformation* DataItemAgency();

class TQuoteDataItems {
 public:
  // What an item's text is found from: the quote, the agency, the class index.
  struct TScope;
  struct TEntry {
    int Number;
    const char* Name;
    QString (*Text)(const TScope& scope);
  };

  explicit TQuoteDataItems(const TTessaronQuote& quote) : quote_(quote) {}
  // The text of the item; the class index (from 1) serves items 135 to 138. A number
  // without an entry gives an empty text.
  QString Text(int item, int argument) const;
  // The entry of a number; null when there is none.
  static const TEntry* Find(int number);
  // Every entry, by number.
  static const std::vector<TEntry>& Entries();

 private:
  const TTessaronQuote& quote_;
};
