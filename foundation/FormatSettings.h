#pragma once
// The number, money and date formats every formatter and parser of the program reads.
// The main window sets the date separator and short date format at start; these are
// also the defaults.
#include <QChar>
#include <QString>

struct FormatSettings {
  QChar DateSeparator = QLatin1Char('/');
  QString ShortDateFormat = QStringLiteral("mm/dd/yyyy");
  QChar DecimalSeparator = QLatin1Char('.');
  QChar ThousandSeparator = QLatin1Char(',');
  QString CurrencyString = QStringLiteral("$");
  int CurrencyDecimals = 2;
  // 0: "$1", 1: "1$", 2: "$ 1", 3: "1 $"
  int CurrencyFormat = 0;
  // 0: "($1)", 1: "-$1" and the rest of the framework's negative forms
  int NegCurrFormat = 0;
  // Two-digit years fall in the 100 years that start this many years before today.
  int TwoDigitYearCenturyWindow = 50;
};

// The one settings object of the process.
FormatSettings& formatSettings();
