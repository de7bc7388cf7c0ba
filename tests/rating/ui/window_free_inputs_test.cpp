// The rating inputs without a window keep what the window's currency edit keeps: a text
// written to a field of n decimals is shown with at most n of them, Value reads that back,
// and a further decimal cannot be typed. So a quote rates the same with or without one.
#include <gtest/gtest.h>

#include "QStringPrinter.h"
#include "../StateQuoteFixture.h"
#include "WidgetApp.h"
#include "controls/CurrencyEdit.h"
#include "foundation/Exception.h"
#include "rating/ModelInputControl.h"

namespace {

struct Write {
  const char* written;
  unsigned decimals;
  double value;
  const char* text;
};

const Write kWrites[] = {
    {"0.75", 1, 0.8, "0.8"},     {"0.75", 2, 0.75, "0.75"},  {"0.75", 0, 1, "1"},
    {"0.74", 1, 0.7, "0.7"},     {"-0.75", 1, -0.8, "-0.8"},  // halves away from zero
    {"12.5", 0, 13, "13"},       {"1.005", 2, 1.01, "1.01"},  // the decimal text is rounded, not the binary value
    {"0.015", 2, 0.02, "0.02"},  {"1.0001", 3, 1, "1"},       {"1.10", 2, 1.1, "1.1"},  // trailing zeros dropped
    {"0.04", 1, 0, "0"},         {"0", 2, 0, ""},             {"", 2, 0, ""},  // zero itself shows as nothing
    {"1,234.567", 2, 1234.57, "1234.57"},                     {" 2.5 ", 4, 2.5, "2.5"},
};

struct Pair {
  explicit Pair(unsigned decimals) : model(TInputKind::CurrencyEdit, QStringLiteral("txtLossMgmt")) {
    edit.SetDecimalPlaces(decimals);
    model.DecimalPlaces = decimals;
  }
  QApplication& app = ratingUiApp();
  TCurrencyEdit edit;
  TModelInputControl model;
};

TEST(WindowFreeInputs, TextWritesKeepTheCurrencyEditsDecimals) {
  for (const Write& w : kWrites) {
    SCOPED_TRACE(std::string(w.written) + " with " + std::to_string(w.decimals) + " decimals");
    Pair p(w.decimals);
    p.edit.SetText(QString::fromLatin1(w.written));
    p.model.SetText(QString::fromLatin1(w.written));
    EXPECT_DOUBLE_EQ(p.edit.Value(), w.value);
    EXPECT_EQ(p.edit.Text(), QString::fromLatin1(w.text));
    EXPECT_DOUBLE_EQ(p.model.Value(), w.value);
    EXPECT_EQ(p.model.Text(), QString::fromLatin1(w.text));

    // The field is full: one more decimal typed at its end is refused.
    const QString text = p.edit.Text();
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point >= 0 && text.size() - point - 1 == qsizetype(w.decimals)) {
      p.edit.setCursorPosition(int(text.size()));
      EXPECT_FALSE(p.edit.AcceptsChar(QLatin1Char('1')));
    }
  }
}

TEST(WindowFreeInputs, ValueWritesFollowTheSameRule) {
  for (const auto& [written, decimals, value, text] :
       std::vector<std::tuple<double, unsigned, double, const char*>>{
           {0.75, 1, 0.8, "0.8"}, {1234.567, 2, 1234.57, "1234.57"}, {-2.5, 0, -3, "-3"}, {0, 2, 0, ""}}) {
    SCOPED_TRACE(written);
    Pair p(decimals);
    p.edit.SetValue(written);
    p.model.SetValue(written);
    EXPECT_DOUBLE_EQ(p.edit.Value(), value);
    EXPECT_DOUBLE_EQ(p.model.Value(), value);
    EXPECT_EQ(p.edit.Text(), QString::fromLatin1(text));
    EXPECT_EQ(p.model.Text(), QString::fromLatin1(text));
  }
}

TEST(WindowFreeInputs, ATextThatIsNoNumberChangesNeither) {
  for (const char* bad : {"$5", "abc", "1..2", "inf"}) {
    SCOPED_TRACE(bad);
    Pair p(1);
    p.edit.SetText(QStringLiteral("0.75"));
    p.model.SetText(QStringLiteral("0.75"));
    EXPECT_THROW(p.edit.SetText(QLatin1String(bad)), EConvertError);
    EXPECT_THROW(p.model.SetText(QLatin1String(bad)), EConvertError);
    EXPECT_EQ(p.model.Text(), p.edit.Text());
    EXPECT_DOUBLE_EQ(p.model.Value(), 0.8);
  }
}

// rate-quote takes a loss-management credit as the window's one-decimal field keeps it.
class WindowFreeRating : public StateQuoteFixture {};

TEST_F(WindowFreeRating, ACreditWithMoreDecimalsThanItsFieldRatesAsTheFieldShowsIt) {
  auto total = [&](const char* lossMgmt) {
    TQuoteRequest r = request(QStringLiteral("MA"), 1);
    r.Payrolls = {cls("5403", 250000), cls("8810", 120000)};
    r.Inputs = {{QStringLiteral("txtLossMgmt"), QLatin1String(lossMgmt)}};
    const TQuoteResult result = RunQuote(r);
    EXPECT_TRUE(result.Rated) << result.Error.toStdString();
    return result.Terms.empty() ? -1 : result.Terms.back().Amount;
  };
  EXPECT_EQ(total("0.75"), total("0.8"));
  EXPECT_NE(total("0.75"), total("0.7"));
}

}  // namespace
