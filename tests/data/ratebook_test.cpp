// The generated rate book: every table opens with the engine, and each tag finds the rows
// the rate-book loaders seek, with keys built as the loaders build them (each part padded
// with blanks on the right to its width).
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QSet>
#include <initializer_list>
#include <memory>

#include "RateBookSource.h"
#include "RateBookWriter.h"
#include "TempFolder.h"
#include "platform/XBaseConnection.h"
#include "platform/XBaseTable.h"

using namespace ratebook;

namespace {

// One piece of an index key: its text and the width of the column it stands for. The width has to
// equal the width in the tag's expression, or each later piece of the key sits at the wrong
// offset.
struct Part {
  QString text;
  int width;
  bool right = false;  // padded on the left instead
};

// Joins the parts into one seek key. Neither justify call truncates, so a text longer than its
// width goes in whole and lengthens the key. Example: key({n6(1), n6(13)}) gives "1     13    ",
// while {"1", 3, true} gives "  1".
std::string key(std::initializer_list<Part> parts) {
  QString k;
  for (const Part& p : parts) k += p.right ? p.text.rightJustified(p.width) : p.text.leftJustified(p.width);
  return k.toStdString();
}
// An integer as a six-character, left-aligned key part: n6(13) is "13" and four blanks.
Part n6(int v) { return {QString::number(v), 6}; }

}  // namespace

// Shares one generated rate book among the tests of the suite. The files are built once, so a test
// must only read them; a row changed by one test would be seen by those that run after it.
class RateBook : public ::testing::Test {
 protected:
  // Runs once before the first test. The sources are parsed first because writeRateBook takes the
  // parsed list, and the list is kept so that a test can compare the tables with it.
  static void SetUpTestSuite() {
    folder_ = new TempFolder;
    sources_ = new QList<TableSource>(readRateBookSources(QStringLiteral(KELVOR_RATEBOOK_SOURCE)));
    writeRateBook(*sources_, folder_->path());
  }
  static void TearDownTestSuite() {
    delete sources_;
    delete folder_;
  }

  // The file name is added straight to path(), which therefore has to end in a separator. A
  // failure is only recorded here, since ASSERT macros need a void function; the caller must
  // assert the pointer before using it.
  std::unique_ptr<xbase::Table> open(const QString& file) {
    std::unique_ptr<xbase::Table> t = connection_.open(folder_->path() + file);
    EXPECT_TRUE(t) << file.toStdString() << ": " << connection_.errorMessage().toStdString();
    return t;
  }
  // Makes the tag the table's current order for the seeks and skips that follow. The ASSERT
  // returns from this helper only, so after a missing tag the caller goes on with the order it had
  // before.
  static void select(xbase::Table& t, const QString& tag) {
    xbase::Tag* handle = t.tag(tag);
    ASSERT_TRUE(handle) << "tag " << tag.toStdString();
    t.selectTag(handle);
  }
  // Rows found by a seek and the SeekNext calls after it.
  static int seekCount(xbase::Table& t, const QString& tag, const std::string& k) {
    select(t, tag);
    // Any result other than kSuccess counts as no match. Once the seek succeeds the table stands
    // on the first matching row, which is why the count starts at 1.
    if (t.seek(k) != xbase::kSuccess) return 0;
    int count = 1;
    while (t.seekNext(k) == xbase::kSuccess) ++count;
    return count;
  }
  // Gives the current row's value without its blank padding, so the table must already be
  // positioned. A missing field fails the test but returns an empty string, so the remaining
  // checks still run.
  static QString text(xbase::Table& t, const char* field) {
    xbase::Field* f = t.field(QString::fromLatin1(field));
    EXPECT_TRUE(f) << field;
    return f ? f->text().trimmed() : QString();
  }
  static int integer(xbase::Table& t, const char* field) {
    xbase::Field* f = t.field(QString::fromLatin1(field));
    EXPECT_TRUE(f) << field;
    return f ? f->toInt() : 0;
  }
  // The value comes back through the reference argument; v starts at 0, so a missing field yields
  // 0 along with the recorded failure.
  static double number(xbase::Table& t, const char* field) {
    double v = 0;
    xbase::Field* f = t.field(QString::fromLatin1(field));
    EXPECT_TRUE(f) << field;
    if (f) f->toDouble(v);
    return v;
  }

  static TempFolder* folder_;
  static QList<TableSource>* sources_;
  // Not static: each test has its own connection. The tables are locals of the test body and are
  // destroyed before this member is.
  xbase::Connection connection_;
};
TempFolder* RateBook::folder_ = nullptr;
QList<TableSource>* RateBook::sources_ = nullptr;

namespace {

// State ids as they stand in the keys and in State_ID; the WCPLAN row for 13 is checked below to
// carry the name Massachusetts.
constexpr int MA = 13;
constexpr int NJ = 15;

}  // namespace

TEST_F(RateBook, EveryTableOpensWithItsRowsAndTags) {
  // An exact number, so adding or removing a source table means changing it here too.
  ASSERT_EQ(sources_->size(), 29);
  for (const TableSource& source : *sources_) {
    SCOPED_TRACE(source.tableName.toStdString());
    // The program names some tables in another case than the file has.
    const std::unique_ptr<xbase::Table> t = open(source.dbfFileName().toLower());
    ASSERT_TRUE(t);
    // Checked apart from the open: a table pointer alone is not taken as proof that its index
    // could be used.
    EXPECT_TRUE(t->indexProblem().isEmpty()) << t->indexProblem().toStdString();
    EXPECT_EQ(t->recCount(), source.rows.size());
    EXPECT_EQ(t->fieldCount(), source.columns.size());
    // The tag is asked for in lower case, so the lookup has to ignore case just as the file name
    // lookup does.
    for (const TagSpec& tag : source.tags) EXPECT_TRUE(t->tag(tag.name.toLower())) << tag.name.toStdString();
  }
}

// Seeks each key and compares the exact number of matching rows. A key shorter than the tag
// matches as a prefix: PREMDISC has 8 rows for plan 1 in NJ, and 4 once the third part is added.
TEST_F(RateBook, TagsFindTheRowsTheLoadersSeek) {
  struct Case {
    const char* file;
    const char* tag;
    std::string key;
    int rows;
  };
  // Blank padding keeps the prefixes apart. The key for state 1 is "1     1     " and the stored
  // one for state 13 is "1     13    ", which differ at the eighth character; unpadded, "1     1"
  // would match both. Cases with 0 rows still need the tag to exist, because seekCount selects it
  // before it seeks.
  const Case cases[] = {
      {"WCPLAN.DBF", "ID", key({n6(1), n6(MA)}), 1},
      {"WCPLAN.DBF", "ID", key({n6(1), n6(NJ)}), 1},
      {"WCPLAN.DBF", "ID", key({n6(6), n6(NJ)}), 1},
      {"WCPLAN.DBF", "ID", key({n6(6), n6(MA)}), 0},
      {"WCPLAN.DBF", "ID", key({n6(1), n6(1)}), 0},  // plan 1 state 1 must not find state 13
      {"web_link.dbf", "ID_TAG", key({n6(1)}), 1},
      {"web_link.dbf", "ID_TAG", key({n6(6)}), 0},
      {"WCKEYS.DBF", "ID", key({n6(6), n6(NJ)}), 7},
      {"WCKEYS.DBF", "ID", key({n6(1), n6(MA)}), 0},
      {"WCCLASS.DBF", "PLAN_FILE", key({n6(1), n6(MA), {"1", 3}, {"A", 3}}), 54},
      {"WCCLASS.DBF", "PLAN_FILE", key({n6(1), n6(MA), {"2", 3}, {"A", 3}}), 54},
      {"WCCLASS.DBF", "PLAN_FILE", key({n6(1), n6(NJ), {"1", 3}, {"A", 3}}), 54},
      {"WCCLASS.DBF", "PLAN_FILE", key({n6(1), n6(NJ), {"2", 3}, {"A", 3}}), 54},
      {"WCCLASS.DBF", "PLAN_FILE", key({n6(1), n6(NJ), {"3", 3}, {"A", 3}}), 0},
      {"WCCLASS.DBF", "Plan_File", key({n6(1), n6(NJ), {"2", 3}}), 54},  // the maintenance tools' key
      {"WCPREM.DBF", "ID_INDEX", key({n6(1), n6(MA), n6(1)}), 1},
      {"WCPREM.DBF", "ID_INDEX", key({n6(1), n6(MA), n6(2)}), 1},
      {"WCPREM.DBF", "ID_INDEX", key({n6(1), n6(NJ), n6(1)}), 1},
      {"WCPREM.DBF", "ID_INDEX", key({n6(1), n6(NJ), n6(2)}), 1},
      {"WCPREM.DBF", "ID_INDEX", key({n6(6), n6(NJ), n6(1)}), 1},
      {"WCPREM.DBF", "ID_INDEX", key({n6(6), n6(NJ), n6(2)}), 1},
      {"HAZ_CODE.DBF", "GET_CODES", key({n6(1), n6(MA), n6(2), n6(1)}), 7},
      {"HAZ_CODE.DBF", "BRK_ST_FIL", key({n6(1), n6(MA), n6(1)}), 7},
      {"PREMDISC.DBF", "ID1_2_3", key({n6(1), n6(MA)}), 4},
      {"PREMDISC.DBF", "ID1_2_3", key({n6(1), n6(NJ)}), 8},
      {"PREMDISC.DBF", "ID1_2_3", key({n6(1), n6(NJ), n6(2)}), 4},
      {"PREMDISC.DBF", "ID1_2_3", key({n6(6), n6(NJ), n6(1)}), 4},
      {"PREMDISC.DBF", "ID1_2_3", key({n6(6), n6(NJ), n6(2)}), 4},
      {"OUTPUT.DBF", "GET_OUTPUT", key({n6(1), n6(MA), {"1", 3}}), 1},
      {"OUTPUT.DBF", "GET_OUTPUT", key({n6(1), n6(MA), {"2", 3}}), 1},
      {"OUTPUT.DBF", "GET_OUTPUT", key({n6(1), n6(NJ), {"1", 3}}), 1},
      {"OUTPUT.DBF", "GET_OUTPUT", key({n6(1), n6(NJ), {"2", 3}}), 1},
      {"MISCFACT.DBF", "ALL_TAG", key({n6(1), n6(MA)}), 2},
      {"MISCFACT.DBF", "ALL_TAG", key({n6(6), n6(NJ)}), 2},
      {"tierprem.dbf", "ID3", key({{"0", 3, true}, n6(6), n6(NJ), n6(7)}), 2},
      {"tierprem.dbf", "ID3", key({{"0", 3, true}, n6(6), n6(NJ), n6(20)}), 3},
      {"PREMIUMS.DBF", "SIMPLE", key({n6(6), n6(NJ), n6(1), n6(7), n6(0), n6(0), n6(0)}), 1},
      {"PREMIUMS.DBF", "SIMPLE", key({n6(6), n6(NJ), n6(2), n6(7), n6(0), n6(0), n6(0)}), 1},
      {"finance.dbf", "ID_Tag", key({n6(1)}), 1},
      {"finitems.dbf", "Type_Tag", key({{"1", 1}, n6(1)}), 3},
      {"finitems.dbf", "Type_Tag", key({{"2", 1}, n6(1)}), 2},
      {"WCDOWN.DBF", "ID", key({n6(1), n6(MA)}), 3},
      {"WCDOWN.DBF", "ID", key({n6(1), n6(NJ)}), 3},
      {"WCDOCS.DBF", "ID_TAG", key({n6(1), n6(MA), n6(1)}), 3},
      {"WCDOCS.DBF", "ID_INDEX", key({n6(1), n6(NJ), n6(1), n6(2)}), 1},
      {"WCINPUTS.DBF", "ID_INDEX", key({n6(MA), n6(1), n6(1), {"1", 3, true}}), 1},
      {"WCINPUTS.DBF", "ID_INDEX", key({n6(MA), n6(2), n6(1), {"1", 3, true}}), 1},
      {"WCINPUTS.DBF", "ID_INDEX", key({n6(NJ), n6(1), n6(1), {"1", 3, true}}), 1},
      {"WCINPUTS.DBF", "ID_INDEX", key({n6(NJ), n6(2), n6(1), {"1", 3, true}}), 1},
      {"WCINPUTS.DBF", "ID_INDEX", key({n6(NJ), n6(2)}), 51},  // a negative form id seeks ID and ID2 only: forms 1 and 2
      {"INP_DATA.DBF", "ID_FRM_CTL", key({n6(MA), n6(1), n6(2), n6(1), n6(1)}), 1},
      {"INP_DATA.DBF", "ID_FRM_CTL", key({n6(NJ), n6(1), n6(19), n6(2), n6(3)}), 1},
      {"INP_DATA.DBF", "ID_FRM_CTL", key({n6(NJ), n6(1), n6(19), n6(2), n6(4)}), 0},
      {"INP_DATA.DBF", "ID_YEAR", key({n6(MA), n6(2)}), 17},
      {"INP_DATA.DBF", "ID_YEAR", key({n6(NJ), n6(1)}), 6},
      {"WCEXPORT.DBF", "EXP_TYPE", key({{"1", 3}, {"1", 3}}), 22},
      {"WCEXPORT.DBF", "EXP_TYPE", key({{"2", 3}, {"1", 3}}), 6},
      {"WCEXPORT.DBF", "EXP_TYPE", key({{"4", 3}, {"13", 3}}), 7},
      {"WCEXPORT.DBF", "EXP_TYPE", key({{"5", 3}, {"1", 3}}), 10},
      {"WCEXPORT.DBF", "EXP_TYPE", key({{"5", 3}, {"100", 3}}), 12},
      {"WCEXPORT.DBF", "EXP_TYPE", key({{"5", 3}, {"101", 3}}), 4},
      {"WCBROKER.DBF", "ID", key({n6(6)}), 1},
      {"usrClass.dbf", "CODE_SUB", key({{"8810", 4}}), 0},
      {"CUSTGNRL.DBF", "ID_TAG", key({{"1", 10, true}}), 0},
      {"CUST_LOB.DBF", "CUST_QUOTE", key({{"1", 10}, {"1", 6}}), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.tag + " [" + c.key + "]");
    // Opened anew for each case, so no selected tag or row position carries over from the case
    // before.
    const std::unique_ptr<xbase::Table> t = open(QString::fromLatin1(c.file));
    ASSERT_TRUE(t);
    EXPECT_EQ(seekCount(*t, QString::fromLatin1(c.tag), c.key), c.rows);
  }
}

TEST_F(RateBook, PlanKeyOfTheWCPLANExampleIsTwelveCharacters) {
  const std::unique_ptr<xbase::Table> t = open(QStringLiteral("WCPLAN.DBF"));
  ASSERT_TRUE(t);
  select(*t, QStringLiteral("ID"));
  // Two six-character parts, 6 + 6 = 12, the length of the literal sought next.
  EXPECT_EQ(t->tag(QStringLiteral("ID"))->keyLength(), 12);
  // The key is spelled out by hand so that this check does not depend on the key() helper.
  ASSERT_EQ(t->seek(std::string("1     13    ")), xbase::kSuccess);
  EXPECT_EQ(text(*t, "State_Name"), QStringLiteral("Massachusetts"));
  EXPECT_EQ(integer(*t, "State_ID"), MA);  // digits in a character column read as a number
  EXPECT_EQ(xbase::dateFormat(t->field(QStringLiteral("Rate_Chang"))->str(), QStringLiteral("MM/DD/CCYY")),
            QStringLiteral("07/01/2026"));
}

// Checks each plan row for sensible dates and codes, then follows it to its classes, directly or
// through WCKEYS, and checks those for class sets 1 and 2.
TEST_F(RateBook, EveryPlanHasValidDatesAndItsPlanClassesInBothClassSets) {
  const std::unique_ptr<xbase::Table> plans = open(QStringLiteral("WCPLAN.DBF"));
  const std::unique_ptr<xbase::Table> keys = open(QStringLiteral("WCKEYS.DBF"));
  const std::unique_ptr<xbase::Table> classes = open(QStringLiteral("WCCLASS.DBF"));
  ASSERT_TRUE(plans && keys && classes);
  const std::pair<int, int> planStates[] = {{1, MA}, {1, NJ}, {6, NJ}};
  for (const auto& [plan, state] : planStates) {
    SCOPED_TRACE(QStringLiteral("plan %1 state %2").arg(plan).arg(state).toStdString());
    select(*plans, QStringLiteral("ID"));
    ASSERT_EQ(plans->seek(key({n6(plan), n6(state)})), xbase::kSuccess);
    // Reads the row plans stands on now, so it is valid only after the seek above. Dates are
    // compared as text, which agrees with calendar order because a dBase date is stored year
    // first: 20260701 sorts before 20270101.
    auto date = [&](const char* f) { return QString::fromLatin1(plans->field(QString::fromLatin1(f))->str()); };
    // Together these give Min_Date <= Effect_1 < Exp_1 < Effect_2 < Exp_2 <= Max_Date: two periods
    // that do not overlap and lie inside the plan's limits.
    EXPECT_LE(date("Min_Date"), date("Effect_1"));
    EXPECT_LT(date("Effect_1"), date("Exp_1"));
    EXPECT_LT(date("Exp_1"), date("Effect_2"));
    EXPECT_LT(date("Effect_2"), date("Exp_2"));
    EXPECT_LE(date("Exp_2"), date("Max_Date"));
    EXPECT_LT(date("Min_Date"), date("Rate_Chang"));
    EXPECT_LT(date("Rate_Chang"), date("Max_Date"));
    // The allowed range has to reach to both sides of 1.0.
    EXPECT_LT(number(*plans, "Min_Ex_Mod"), 1.0);
    EXPECT_GT(number(*plans, "Max_Ex_Mod"), 1.0);
    const QString clerical = text(*plans, "Cleric_Cod");
    const QString sales = text(*plans, "Sales_Cod");
    // The value is not pinned as the two codes above are; it only has to turn up among the plan's
    // classes below.
    const QString drivers = text(*plans, "Driver_Cod");
    EXPECT_EQ(clerical, QStringLiteral("8810"));
    EXPECT_EQ(sales, QStringLiteral("8742"));
    const QString carrier = QString::fromLatin1(plans->field(QStringLiteral("CARR_ID"))->str());  // as stored

    // The classes' plan and state: the first plan key of kind 1, else the plan's own.
    int classPlan = plan, classState = state;
    // Without the flag, or when no row has Key 1, the plan's own ids stay in use. Plan 6 in NJ has
    // 7 key rows to search; the loop stops at the first of kind 1 in index order and takes its
    // Sub_Broker and Sub_State.
    if (plans->field(QStringLiteral("PLAN_KEYS"))->isTrue()) {
      select(*keys, QStringLiteral("ID"));
      const std::string k = key({n6(plan), n6(state)});
      for (int rc = keys->seek(k); rc == xbase::kSuccess; rc = keys->seekNext(k))
        if (integer(*keys, "Key") == 1) {
          classPlan = integer(*keys, "Sub_Broker");
          classState = integer(*keys, "Sub_State");
          break;
        }
    }
    for (int set = 1; set <= 2; ++set) {
      // An 18-character key, 6 + 6 + 3 + 3. The carrier is trimmed before it is padded because
      // padding never shortens: blanks stored beyond three characters would make the key too long
      // to match.
      const std::string k = key({n6(classPlan), n6(classState), {QString::number(set), 3}, {carrier.trimmed(), 3}});
      select(*classes, QStringLiteral("PLAN_FILE"));
      // A set, so a code that occurs in several rows counts once towards the minimum of 40.
      QSet<QString> codes;
      bool construction = false, perCapita = false;
      for (int rc = classes->seek(k); rc == xbase::kSuccess; rc = classes->seekNext(k)) {
        const QString code = text(*classes, "C_CODE");
        codes.insert(code);
        construction = construction || text(*classes, "C_CONCRED") == QLatin1String("Y");
        // Stays false when there is no row for 0913, so the check after the loop fails for a
        // missing class as well as for a wrong calculation type.
        if (code == QLatin1String("0913")) perCapita = integer(*classes, "C_CALCTYPE") == 2;
        EXPECT_GT(number(*classes, "C_STATE"), 0.0) << code.toStdString();
        EXPECT_GT(number(*classes, "C_RATE"), 0.0) << code.toStdString();
        EXPECT_GT(integer(*classes, "C_MIN"), 0) << code.toStdString();
      }
      // Also catches a seek that finds nothing: the loop body, with its checks on each row, would
      // then not run at all.
      EXPECT_GE(codes.size(), 40) << "class set " << set;
      EXPECT_TRUE(codes.contains(clerical));
      EXPECT_TRUE(codes.contains(sales));
      EXPECT_TRUE(codes.contains(drivers));
      EXPECT_TRUE(construction);
      EXPECT_TRUE(perCapita);
    }
  }
}

TEST_F(RateBook, RatingInputSetsHoldTheControlsEachStateBinds) {
  const QStringList ma = {"lstPartTwo",     "lstBenefits", "lstMedical", "lstMerit", "txtExpMod",
                          "txtConstCredit", "txtLossMgmt", "txtARAP",    "txtFees"};
  const QStringList nj = {"lstPartTwo",     "lstPremiumDiscount", "txtExpMod",     "txtManagedCare",
                          "chkManagedCare", "lblManagedCare",     "txtConstCredit", "txtNJERN",
                          "txtPPAPFactor",  "txtTerrorism",       "txtTerrorismDom"};
  const std::unique_ptr<xbase::Table> inputs = open(QStringLiteral("WCINPUTS.DBF"));
  const std::unique_ptr<xbase::Table> items = open(QStringLiteral("INP_DATA.DBF"));
  ASSERT_TRUE(inputs && items);
  // The pairs hold copies of the name lists, so the references bound here stay valid for the whole
  // loop.
  for (const auto& [state, names] : {std::pair{MA, ma}, std::pair{NJ, nj}}) {
    for (int rateSet = 1; rateSet <= 2; ++rateSet) {
      SCOPED_TRACE(QStringLiteral("state %1 rate set %2").arg(state).arg(rateSet).toStdString());
      // As the control loader reads: seek index 1 of form 1, then step on while ID, ID2 and
      // Form_ID match.
      select(*inputs, QStringLiteral("ID_INDEX"));
      ASSERT_EQ(inputs->seek(key({n6(state), n6(rateSet), n6(1), {"1", 3, true}})), xbase::kSuccess);
      QStringList found;
      int lastIndex = 0;
      // eof() is tested before the fields are read. The walk uses skip because the full key
      // includes the index and matches one row; moving on by key would end after the first
      // control.
      for (; !inputs->eof() && integer(*inputs, "ID") == state && integer(*inputs, "ID2") == rateSet &&
             integer(*inputs, "Form_ID") == 1;
           inputs->skip(1)) {
        const int index = integer(*inputs, "Index");
        // Strictly greater, so no index occurs twice and the first is at least 1. The order relies
        // on the index being right-aligned in the key: " 10" sorts after "  9", whereas "10 "
        // would sort before "9  ".
        EXPECT_GT(index, lastIndex);  // read in the order of their Index
        lastIndex = index;
        found << text(*inputs, "Name");
        if (integer(*inputs, "Type") != 2) continue;
        // A drop-down list: items 1, 2, ... one seek each, exactly one marked default.
        select(*items, QStringLiteral("ID_FRM_CTL"));
        int count = 0, defaults = 0;
        for (int counter = 1;; ++counter) {
          // The first missing number ends the list. For NJ control 19 in rate set 2, counter 3 is
          // found and counter 4 is not, so count ends at 3.
          if (items->seek(key({n6(state), n6(1), n6(index), n6(rateSet), n6(counter)})) != xbase::kSuccess) break;
          ++count;
          defaults += items->field(QStringLiteral("Default"))->isTrue();
        }
        EXPECT_GE(count, 2) << found.last().toStdString();
        EXPECT_EQ(defaults, 1) << found.last().toStdString();
      }
      // Each expected name must be present; further controls in the table are allowed.
      for (const QString& name : names) EXPECT_TRUE(found.contains(name)) << name.toStdString();
    }
  }
}

// Seeks the first row of a group and steps on by skip, so the values arrive in index order and the
// list comparison checks that order as well as the number of rows.
TEST_F(RateBook, DiscountBandsAndFinanceItemsReadInTableOrder) {
  const std::unique_ptr<xbase::Table> disc = open(QStringLiteral("PREMDISC.DBF"));
  ASSERT_TRUE(disc);
  select(*disc, QStringLiteral("ID1_2_3"));
  ASSERT_EQ(disc->seek(key({n6(6), n6(NJ), n6(2)})), xbase::kSuccess);
  QList<double> widths;
  for (; !disc->eof() && integer(*disc, "ID1") == 6 && integer(*disc, "ID2") == NJ && integer(*disc, "ID3") == 2;
       disc->skip(1))
    widths << number(*disc, "Value1");
  // Exact comparison is fine here: whole numbers of this size are held exactly in a double. The
  // inner parentheses keep the commas from splitting the macro's arguments.
  EXPECT_EQ(widths, (QList<double>{5000, 95000, 400000, 99999999}));

  const std::unique_ptr<xbase::Table> fin = open(QStringLiteral("finance.dbf"));
  ASSERT_TRUE(fin);
  select(*fin, QStringLiteral("ID_Tag"));
  ASSERT_EQ(fin->seek(key({n6(1)})), xbase::kSuccess);
  EXPECT_EQ(integer(*fin, "DownPayID"), 1);
  EXPECT_EQ(integer(*fin, "NumPayment"), 9);
  EXPECT_EQ(number(*fin, "Max"), 999999999.0);
}

TEST_F(RateBook, DemonstrationValuesAreMarkedAsSuch) {
  for (const char* name : {"WCPLAN.csv", "WCCLASS.csv", "WCPREM.csv", "PREMDISC.csv"}) {
    // Reads the source text and not the generated table. The "/" is joined to the macro at compile
    // time, so the macro has to be a string literal.
    QFile f(QStringLiteral(KELVOR_RATEBOOK_SOURCE "/") + QString::fromLatin1(name));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("DEMONSTRATION VALUES ONLY")) << name;
  }
}

TEST(RateBookWriter, AnIndexTheEngineRefusesNamesTheTagLine) {
  TempFolder folder;
  const TableSource bad =
      parseTableSource(QStringLiteral("BAD.csv"), QStringLiteral("A:C:2:0,B:C:2:0\n#tag GOOD A\n#tag BROKEN A+\nx,y\n"));
  try {
    writeTable(bad, folder.path());
    ADD_FAILURE() << "an unusable tag expression was accepted";
  } catch (const ERateBookSource& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("BAD.csv, line 3: "))) << e.Message().toStdString();
  }
}

// Runs the real build program twice on the same folders: first with one good file, then with a
// malformed one beside it.
TEST(RateBookWriter, TheBuildProgramFailsLoudlyOnAMalformedFile) {
  TempFolder source, out;
  QFile good(source.file(QStringLiteral("GOOD.csv")));
  ASSERT_TRUE(good.open(QIODevice::WriteOnly));
  good.write("A:C:2:0\n#tag A A\nx\n");
  // Closing writes out Qt's buffer, so the other process sees the complete file.
  good.close();

  QProcess run;
  // The test does not create the "tables" folder, so the program has to make it itself.
  run.start(QStringLiteral(KELVOR_RATEBOOK_BUILD), {source.path(), out.path() + QStringLiteral("tables")});
  // Waits at most 30 seconds; a program that cannot start or hangs gives false and ends the test
  // before the exit code is read.
  ASSERT_TRUE(run.waitForFinished(30000));
  EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
  EXPECT_TRUE(QFile::exists(out.path() + QStringLiteral("tables/GOOD.DBF")));

  QFile bad(source.file(QStringLiteral("BAD.csv")));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("A:N:4:1\n#tag A STR(A,4,1)\n1.5\n12.25\n");
  bad.close();
  run.start(QStringLiteral(KELVOR_RATEBOOK_BUILD), {source.path(), out.path() + QStringLiteral("tables")});
  ASSERT_TRUE(run.waitForFinished(30000));
  EXPECT_NE(run.exitCode(), 0);
  const QString err = QString::fromUtf8(run.readAllStandardError());
  EXPECT_TRUE(err.contains(QStringLiteral("BAD.csv, line 4"))) << err.toStdString();
}
