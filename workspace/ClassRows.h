#pragma once
// The rows of the quote window's class list, and the question before a class goes.
#include <QString>
#include <QStringList>
#include <vector>

class TTessaronClass;
class TTessaronQuote;

struct TClassRow {
  TTessaronClass* Class = nullptr;
  // Classification, Code, Payroll, Rate, Premium.
  QStringList Texts;
};

// One row per active class, in the quote's order: display phrase, trimmed code, payroll
// text ("If Any" for none), rate with 2 decimals and premium in dollars.
std::vector<TClassRow> ClassRowsOf(TTessaronQuote& quote);

// "Are you sure you want to remove this class?", two line breaks, the display phrase.
QString RemoveClassQuestion(const TTessaronClass& item);
