// The web commands without a browser: their formatting as tables, and each command's
// steps on a page the test describes.
#include <gtest/gtest.h>

#include <map>

#include "RecordingInteraction.h"
#include "RecordingMacroDialogs.h"
#include "foundation/Exception.h"
#include "foundation/NameValueLines.h"
#include "QStringPrinter.h"
#include "web/macro/MacroCommandInterface.h"
#include "web/webmacro/WebMacro.h"
#include "web/webmacro/WebMacroCommands.h"
#include "web/webmacro/WebMacroInterface.h"
#include "web/webmacro/WebMacroPrompts.h"
#include "web/webmacro/WebPageAccess.h"
#include "web/webmacro/WebScrapeFormat.h"

// Named, not anonymous: the tests derive from the fixture at file scope.
namespace web_commands_test {

// A page of one text, tables by the text of a cell, and elements by id.
class FakePage : public IWebPageAccess {
 public:
  // The tests fill this by position as tag, value, options, selected, clicks, so the order of the
  // fields matters. A selected of -1 means that no option has been set.
  struct Element {
    QString tag;
    QString value;
    QStringList options;
    int selected = -1;
    int clicks = 0;
  };

  QString text;
  std::map<QString, Grid> tables;        // by a cell's exact text
  std::map<QString, Element> elements;   // by id
  QStringList navigations, submits, calls;

  QString GetPageText(bool, bool) override { return text; }
  bool FindTableContaining(const QString& t) override {
    calls << QStringLiteral("table:") + t;
    return tables.count(t) > 0;
  }
  // Cells are joined by tabs and rows by newlines, while line breaks inside a cell stay as they
  // are. A missing table gives empty text.
  QString GetTableTextContaining(const QString& t) override {
    if (!tables.count(t)) return {};
    QStringList rows;
    for (const QStringList& row : tables[t]) rows << row.join(QLatin1Char('\t'));
    return rows.join(QLatin1Char('\n'));
  }
  // An empty optional means that there is no such table, which differs from a table without rows.
  // The three further conditions are ignored.
  std::optional<Grid> GetTableRows(const QString& t, const QString&, const QString&, const QString&) override {
    if (!tables.count(t)) return std::nullopt;
    return tables[t];
  }
  // Row and column arrive as text and count from 1. Text that is no number converts to 0 and so
  // asks for position -1; value() answers that, like any position past the end, with an empty
  // result.
  QString GetTableCellText(const QString& t, const QString& row, const QString& column) override {
    if (!tables.count(t)) return {};
    return tables[t].value(row.toInt() - 1).value(column.toInt() - 1);
  }
  // The fallback is used only for an unknown id; a known element with an empty value answers with
  // empty text.
  QString GetElementAttributeText(const QString& key, const QString&, const QString& fallback, const QString&) override {
    return elements.count(key) ? elements[key].value : fallback;
  }
  bool AllFramesComplete() override { return true; }
  void NavigateBrowser(const QString& address) override { navigations << address; }
  void SubmitFormByName(const QString& name) override { submits << name; }
  // The handle is the element's position in the map's sorted order, so it holds only until an
  // element is added or removed. With box, limit, name, next and ops on the page, "limit" is 1.
  // Only the id is matched, and -1 means not found.
  int FindPageElement(const QString& id, const QString&, const QString&, const QString&, const QString&,
                      const QString&, const QString&) override {
    calls << QStringLiteral("element:") + id;
    int index = 0;
    for (const auto& entry : elements) {
      if (entry.first == id) return index;
      ++index;
    }
    return -1;
  }
  // The index must come from a successful FindPageElement: there is no bounds check, and -1 would
  // step in front of the first entry.
  Element& At(int index) {
    auto it = elements.begin();
    std::advance(it, index);
    return it->second;
  }
  QString ElementTagName(int element) override { return At(element).tag; }
  void SetInputValue(int element, const QString& value) override {
    // This refusal is what makes filling a DIV fail in the element test. SetTextAreaValue below
    // has no such check.
    if (At(element).tag != QLatin1String("INPUT")) throw Exception(QStringLiteral("Interface not supported"));
    At(element).value = value;
  }
  void SetTextAreaValue(int element, const QString& value) override { At(element).value = value; }
  void ClickElement(int element) override { ++At(element).clicks; }
  QStringList SelectOptionTexts(int element) override { return At(element).options; }
  void SelectOptionIndex(int element, int index) override { At(element).selected = index; }
};

// Stands in for the user when a command asks for information. It registers itself as the global
// prompts object for its own lifetime, so only one should exist at a time.
class RecordingPrompts : public IWebMacroPrompts {
 public:
  RecordingPrompts() { SetWebMacroPrompts(this); }
  ~RecordingPrompts() override { SetWebMacroPrompts(nullptr); }
  bool AskInformation(const QString& caption, const QString& prompt, bool password, QString& text) override {
    // The question is recorded before the answer is looked at, so cancelled questions count too.
    // The "|hidden" ending shows that the input was asked for as a password.
    asked << caption + QLatin1Char('|') + prompt + (password ? QStringLiteral("|hidden") : QString());
    // An empty answer plays the user's cancel and leaves text untouched.
    if (!answer) return false;
    text = *answer;
    return true;
  }
  QStringList asked;
  std::optional<QString> answer;
};

// Runs single commands against the fake page. A test describes the page and dataIn, makes a
// command through the macro's own factory, executes it and reads the results from dataOut, the
// page or the recorded dialogs.
class WebCommandsRun : public ::testing::Test {
 protected:
  // The macro keeps pointers to members of this fixture. They are declared before it and therefore
  // outlive it; keep that order when adding members.
  WebCommandsRun() {
    macro.DataIn = &dataIn;
    macro.DataOut = &dataOut;
    macro.SetWebPage(&page);
  }
  template <class T>
  std::unique_ptr<T> Make(int code) {
    // The cast is not checked, so T must be the class the factory creates for this code. Release
    // hands ownership over to the typed pointer.
    std::unique_ptr<TMacroCommand> command = macro.CommandFactory().CreateCommand(code, &macro);
    return std::unique_ptr<T>(static_cast<T*>(command.release()));
  }
  // Sets only what every scrape needs; tests that use the second to fourth or the boolean
  // condition set them on the returned command.
  std::unique_ptr<TWebScrapeCommand> Scrape(int type, const QString& first, const QString& name,
                                            const QString& formatting = QString()) {
    auto scrape = Make<TWebScrapeCommand>(202);
    scrape->ScrapeType = quint8(type);
    scrape->FirstCondition = first;
    scrape->ValueName = name;
    scrape->Formatting = formatting;
    return scrape;
  }
  bool Execute(TMacroCommand& command) { return macro.WebExecutor().ExecuteCommand(command); }
  QString Out(const QString& name) { return TNameValueLines(dataOut).Value(name); }
  // Used where a name must not have been written at all, which Value alone would not make plain.
  bool Has(const QString& name) { return TNameValueLines(dataOut).Contains(name); }

  QStringList dataIn, dataOut;
  FakePage page;
  TWebMacro macro;
  RecordingInteraction interaction;
  RecordingMacroDialogs dialogs;
  RecordingPrompts prompts;
};

}  // namespace web_commands_test
using web_commands_test::WebCommandsRun;

// A cell is quoted when it holds a space, comma, tab or quote, and inner quotes are doubled. An
// empty cell between others stays bare, but a row of one empty cell becomes a pair of quotes,
// which keeps it apart from a row with no cells.
TEST(WebCommandsFormat, RowsInCommaForm) {
  struct Case { QStringList cells; const char* expected; } cases[] = {
      {{"8810", "Clerical Office", "120,000"}, "8810,\"Clerical Office\",\"120,000\""},
      {{"A", "", "B"}, "A,,B"},
      {{""}, "\"\""},
      {{}, ""},
      {{"say \"hi\""}, "\"say \"\"hi\"\"\""},
      {{"tab\there"}, "\"tab\there\""},
  };
  for (const auto& c : cases) EXPECT_EQ(CommaRowText(c.cells), c.expected) << c.expected;
}

TEST(WebCommandsFormat, FormattingOptions) {
  // MID counts from 1 and treats START=0 like 1; a start past the end gives empty text. CSV cuts
  // consecutive widths: 2 and 3 turn ABCDE into AB and CDE, a width of 5 takes just the C that is
  // left, and a list without width 1 gives nothing. LINE=2 still finds "bcd" after CRLFTOBAR, and
  // its characters 2 and 3 are "cd".
  struct Case { const char* value; const char* formatting; const char* expected; } cases[] = {
      {"ABCDEF", "MID START=2 LENGTH=3", "BCD"},
      {"ABCDEF", "MID START=0 LENGTH=2", "AB"},
      {"ABCDEF", "MID START=9 LENGTH=2", ""},
      {"ABCDEF", "MID START=2 LENGTH=0", ""},
      {"ABCDE", "CSV 1=2 2=3", "\"AB\",\"CDE\""},
      {"ABCDE", "CSV 2=3", ""},
      {"ABC", "CSV 1=2 2=5", "\"AB\",\"C\""},
      {"one\ntwo", "MID LINE=3 START=1 LENGTH=3", ""},
      {"one two\nthree~four", "MID LINE=2 START=1 LENGTH=20", "three four"},
      {"a\r\nb\rc", "CRLFTOBAR", "a|b|c"},
      {"a\r\nbcd", "CRLFTOBAR MID LINE=2 START=2 LENGTH=2", "cd"},
      {"ABC", "LINE=2", "ABC"},  // LINE without MID or CSV changes nothing
      {"", "MID START=1 LENGTH=1", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ApplyScrapeFormatting(c.value, c.formatting), c.expected) << c.formatting;
  // A missing START, a START that is no number and a width that is no number all raise the same
  // conversion error. ADD_FAILURE does not leave the test, so the remaining strings are still
  // tried.
  for (const char* bad : {"MID LENGTH=2", "MID START=x LENGTH=2", "CSV 1=two"}) {
    try {
      ApplyScrapeFormatting(QStringLiteral("ABCDEF"), bad);
      ADD_FAILURE() << bad;
    } catch (const EConvertError& e) {
      EXPECT_TRUE(e.Message().endsWith(QStringLiteral("is not a valid integer value"))) << qPrintable(e.Message());
    }
  }
  // Without OUTPUT_INDEX numbering starts at 1. The function resolves a variable in the option's
  // value and may be empty when there is a plain number; the bare option without a value throws
  // instead of falling back to 1.
  EXPECT_EQ(ScrapeOutputIndex("NO_BLANKS", {}), 1);
  EXPECT_EQ(ScrapeOutputIndex("OUTPUT_INDEX=5 NO_BLANKS", {}), 5);
  EXPECT_EQ(ScrapeOutputIndex("OUTPUT_INDEX=%N%", [](const QString& t) { return t == "%N%" ? QStringLiteral("7") : t; }), 7);
  EXPECT_THROW(ScrapeOutputIndex("OUTPUT_INDEX", {}), EConvertError);
  // Both kinds of line break split the cell and "~" becomes a space. The blank line is kept, so
  // the lines after it keep their numbers.
  EXPECT_EQ(CellLines(QStringLiteral("a b\r\nc~d\n\nlast")), (QStringList{"a b", "c d", "", "last"}));
}

TEST_F(WebCommandsRun, RowScrapesWriteCountsIndexesAndOneVariable) {
  page.tables["Class Code"] = {{"8810", "Clerical Office", "120,000"}, {"5403", "", "Carpentry"}, {"7380"}};
  // OUTPUT_INDEX moves only the numbering: three rows are written as PREM_5 to PREM_7, while the
  // count stays 3.
  auto rows = Scrape(1, "Class Code", "PREM", "OUTPUT_INDEX=5");
  ASSERT_TRUE(Execute(*rows));
  EXPECT_EQ(Out("PREM_Count"), "3");
  EXPECT_EQ(Out("PREM_5"), "8810,\"Clerical Office\",\"120,000\"");
  EXPECT_EQ(Out("PREM_6"), "5403,,Carpentry");
  EXPECT_EQ(Out("PREM_7"), "7380");
  EXPECT_FALSE(Has("PREM_1"));

  // NO_BLANKS drops the empty middle cell, so the second row loses one of its two commas.
  auto noBlanks = Scrape(1, "Class Code", "NB", "NO_BLANKS");
  Execute(*noBlanks);
  EXPECT_EQ(Out("NB_2"), "5403,Carpentry");

  auto whole = Scrape(1, "Class Code", "ALL", "TABLE_IN_ONE_VAR");
  Execute(*whole);
  Execute(*whole);  // the rows are added to what the variable holds
  const QString once = "8810,\"Clerical Office\",\"120,000\"\r5403,,Carpentry\r7380\r";
  EXPECT_EQ(Out("ALL"), once + once);
  // Unlike the rows, the count is not added up: after two runs over three rows it is still 3.
  EXPECT_EQ(Out("ALL_Count"), "3");

  // A table that is not on the page leaves even the count unwritten.
  auto missing = Scrape(1, "Nothing", "NONE");
  Execute(*missing);
  EXPECT_FALSE(Has("NONE_Count"));
}

TEST_F(WebCommandsRun, PickedRowsAndTheirMends) {
  page.tables["Code"] = {{"Code", "Name"}, {"8810", "Clerical"}};
  // A header and one row answer at once.
  auto one = Scrape(7, "Code", "ROW", "TABLE_IN_ONE_VAR");
  Execute(*one);
  // The result is the line's position with the header as 0, so the only data row is 1.
  EXPECT_EQ(Out("ROW"), "1");
  EXPECT_TRUE(dialogs.picks.empty());
  // Under two lines there is no choice: -1 without a window.
  page.tables["Lone"] = {{"Code"}};
  auto lone = Scrape(7, "Lone", "LONE", "TABLE_IN_ONE_VAR");
  Execute(*lone);
  EXPECT_EQ(Out("LONE"), "-1");
  EXPECT_TRUE(dialogs.picks.empty());
  // More rows: the user chooses, or cancels.
  page.tables["Many"] = {{"Code", "Name"}, {"8810", "Clerical"}, {"5403", "Carpentry"}};
  dialogs.pickAnswers = {1, -1};
  auto many = Scrape(7, "Many", "PICK", "TABLE_IN_ONE_VAR");
  Execute(*many);
  EXPECT_EQ(Out("PICK"), "2");
  ASSERT_EQ(dialogs.picks.size(), 1u);
  EXPECT_EQ(dialogs.picks[0].caption, "Select From List");
  EXPECT_EQ(dialogs.picks[0].items, (QStringList{"8810 | Clerical", "5403 | Carpentry"}));
  // Cleared so that the value read next can only come from the second run.
  TNameValueLines(dataOut).SetValue("PICK", "");
  Execute(*many);
  EXPECT_EQ(Out("PICK"), "-1");
}

TEST_F(WebCommandsRun, TextCellAttributeAndConditionScrapes) {
  page.text = "Your quote\nTotal premium: 24,310\nThank you";
  page.tables["Premium"] = {{"Premium", "x"}, {"line one\r\nline two\nline three", "y"}};
  page.elements["app"] = {"INPUT", "WC-1", {}, -1, 0};
  // Each case is one scrape: type 0 cuts text between two conditions, 2 reads a cell, 3 tests
  // whether the page holds a text, 4 takes the whole table and 5 reads an element's value. The
  // name is both the output variable and the label of a failure.
  struct Case { int type; const char* first; const char* second; const char* third; const char* fourth;
                const char* boolean; const char* name; const char* expected; } cases[] = {
      {0, "total premium:", "%LF%", "", "", "", "BETWEEN", "24,310"},
      {0, "thank", "premium", "", "", "", "NOSECOND", "YOU"},  // no second behind the first: to the end
      {3, "PREMIUM", "", "", "", "", "HAS", "1"},
      {3, "absent", "", "", "", "", "HASNOT", "0"},
      {3, "", "", "", "", "", "EMPTY", "0"},
      {2, "Premium", "1", "2", "", "", "CELL", "x"},
      {2, "Premium", "1", "2", "", "X", "SAME", "1"},
      {2, "Premium", "1", "2", "", "no", "DIFF", "0"},
      {5, "app", "", "none", "", "", "ATTR", "WC-1"},
      {5, "nobody", "", "none", "", "", "DEF", "none"},
      {4, "Premium", "", "", "", "", "TABLE", "Premium\tx\nline one\r\nline two\nline three\ty"},
  };
  // Text matching ignores case, and type 0 gives its result in upper case: "thank" leaves "YOU"
  // from "Thank you". With %LF% as the second condition the cut ends at the line break and is
  // trimmed to "24,310". For type 2 a boolean condition replaces the cell text by 1 or 0, compared
  // without case, so "X" matches "x".
  for (const auto& c : cases) {
    auto scrape = Scrape(c.type, c.first, c.name);
    scrape->SecondCondition = c.second;
    scrape->ThirdCondition = c.third;
    scrape->FourthCondition = c.fourth;
    scrape->BooleanCondition = c.boolean;
    ASSERT_TRUE(Execute(*scrape));
    EXPECT_EQ(Out(c.name), c.expected) << c.name;
  }
  // Cell lines from the second on, without a count.
  auto lines = Scrape(6, "Premium", "LINE");
  lines->SecondCondition = "2";
  lines->ThirdCondition = "1";
  lines->FourthCondition = "2";
  Execute(*lines);
  EXPECT_EQ(Out("LINE_1"), "line two");
  EXPECT_EQ(Out("LINE_2"), "line three");
  EXPECT_FALSE(Has("LINE_3"));
  EXPECT_FALSE(Has("LINE_Count"));
}

// A scraped value holding "%" is read as it stands, never substituted a second time.
TEST_F(WebCommandsRun, ValuesHoldingPercentSignsSurviveEveryStepThatReadsThemBack) {
  // The cells hold single percent signs as well as a complete %CREDIT% mark, so a step that
  // substituted a value it reads back would have something to act on.
  page.tables["Discount"] = {{"Discount", "5%"}, {"Rate", "95% of manual\r\nbefore %CREDIT%"}};
  // The first two cases compare the cell with the boolean condition, where "5%" must equal "5%"
  // and differ from "6%". The other two send the cell through formatting before it is stored.
  struct Case { int type; const char* row; const char* column; const char* boolean; const char* formatting;
                const char* name; const char* expected; } cases[] = {
      {2, "1", "2", "5%", "", "DISC", "1"},
      {2, "1", "2", "6%", "", "NODISC", "0"},
      {2, "2", "2", "", "CRLFTOBAR", "RATE", "95% of manual|before %CREDIT%"},
      {2, "1", "2", "", "MID START=1 LENGTH=1", "DIGIT", "5"},
  };
  for (const auto& c : cases) {
    auto scrape = Scrape(c.type, "Discount", c.name, c.formatting);
    scrape->SecondCondition = c.row;
    scrape->ThirdCondition = c.column;
    scrape->BooleanCondition = c.boolean;
    ASSERT_TRUE(Execute(*scrape));
    EXPECT_EQ(Out(c.name), c.expected) << c.name;
  }
  page.tables["Credits"] = {{"Credits", "5%"}, {"Schedule", "10%"}};
  auto whole = Scrape(1, "Credits", "PCT", "TABLE_IN_ONE_VAR");
  Execute(*whole);
  // Each row ends in a carriage return, the last one included.
  EXPECT_EQ(Out("PCT"), "Credits,5%\rSchedule,10%\r");
  EXPECT_EQ(Out("PCT_Count"), "2");
  // The row pick reads the lines as gathered: "%" and all.
  page.tables["Plans"] = {{"Plan", "Credit"}, {"A", "5%"}, {"B", "10%"}};
  dialogs.pickAnswers = {1};
  auto pick = Scrape(7, "Plans", "PLAN", "TABLE_IN_ONE_VAR");
  Execute(*pick);
  EXPECT_EQ(Out("PLAN"), "2");
  ASSERT_EQ(dialogs.picks.size(), 1u);
  EXPECT_EQ(dialogs.picks[0].items, (QStringList{"A | 5%", "B | 10%"}));
  // A value the host passed in is the fallback, read as it stands too; the script's own
  // value comes first.
  TNameValueLines(dataIn).SetValue("GIVEN", "7% of %X%");
  EXPECT_EQ(macro.CurrentValue("GIVEN"), "7% of %X%");
  TNameValueLines(dataOut).SetValue("GIVEN", "8%");
  EXPECT_EQ(macro.CurrentValue("GIVEN"), "8%");
}

// A command must report ready only when the page holds what its execution will look for, so the
// readiness test has to treat variables in the condition the same way for each scrape type.
TEST_F(WebCommandsRun, ReadinessTestsTheConditionAsExecutionUsesIt) {
  TNameValueLines(dataIn).SetValue("WANTED", "Premium");
  page.tables["Premium"] = {{"Premium"}};
  // SECOND stands both before and after FIRST, while "then" stands only before it. That lets the
  // checks below tell "somewhere on the page" from "behind the first condition".
  page.text = "SECOND then FIRST and later SECOND";
  auto cell = Scrape(2, "%WANTED%", "C");
  EXPECT_TRUE(macro.WebExecutor().IsReady(*cell));  // substituted for types 2, 4 and 6
  auto rows = Scrape(1, "%WANTED%", "R");
  EXPECT_FALSE(macro.WebExecutor().IsReady(*rows));  // as written for 1 and 7
  auto between = Scrape(0, "first", "B");
  between->SecondCondition = "second";
  EXPECT_TRUE(macro.WebExecutor().IsReady(*between));  // the second behind the first
  // Readiness is stricter than execution here: a type 0 scrape that runs without finding its
  // second condition takes the text up to the end, but it does not count as ready.
  between->SecondCondition = "then";
  EXPECT_FALSE(macro.WebExecutor().IsReady(*between));
  // The page holds no "x", yet type 3 is ready, since an absent text is a valid answer that it
  // reports as 0.
  EXPECT_TRUE(macro.WebExecutor().IsReady(*Scrape(3, "x", "X")));
}

// One command fills every kind of field and picks the way by the tag of the element it finds: an
// input gets the substituted and fitted value, a text area the raw value, and a select list the
// matching option.
TEST_F(WebCommandsRun, ElementsAreFilledPickedAndClicked) {
  page.elements["name"] = {"INPUT", "", {}, -1, 0};
  page.elements["ops"] = {"TEXTAREA", "", {}, -1, 0};
  page.elements["limit"] = {"SELECT", "", {"$500", "1,000"}, -1, 0};
  page.elements["box"] = {"DIV", "", {}, -1, 0};
  page.elements["next"] = {"INPUT", "", {}, -1, 0};
  TNameValueLines(dataIn).SetValue("WHO", "Smith");
  // Each call makes a new command, so no value or length carries over from the call before.
  auto fill = [&](const QString& id, const QString& value, int length) {
    auto element = Make<TWebElementMacroCommand>(201);
    element->CommandType = 200;
    element->ElementID = id;
    element->Value = value;
    element->Length = length;
    return Execute(*element);
  };
  // "Smith" has 5 characters, so a length of 8 puts 3 spaces in front of it.
  EXPECT_TRUE(fill("name", "%WHO%", 8));
  EXPECT_EQ(page.elements["name"].value, "   Smith");  // substituted, padded on the left
  // A longer value is cut to the length: the first 5 characters of "Smith & Sons" are kept.
  EXPECT_TRUE(fill("name", "Smith & Sons", 5));
  EXPECT_EQ(page.elements["name"].value, "Smith");
  // The length of 3 does not shorten a text area's value either.
  EXPECT_TRUE(fill("ops", "%WHO% here", 3));
  EXPECT_EQ(page.elements["ops"].value, "%WHO% here");  // a text area takes it as written
  // A value taken from a variable is data: typed as it stands, "%" and all.
  TNameValueLines(dataIn).SetValue("CUSTOMER", "Acme %WHO% 100% Roofing");
  // WHO is set to "Smith", so a substitution inside the customer's name would show up in the
  // field.
  auto fromData = Make<TWebElementMacroCommand>(201);
  fromData->CommandType = 200;
  fromData->ElementID = "name";
  fromData->ExternalData.ExternalDataID = "CUSTOMER";
  EXPECT_TRUE(Execute(*fromData));
  EXPECT_EQ(page.elements["name"].value, "Acme %WHO% 100% Roofing");
  // The dollar sign does not count in the comparison: "$1,000" finds the option "1,000" at
  // position 1 without asking.
  EXPECT_TRUE(fill("limit", "$1,000", 0));
  EXPECT_EQ(page.elements["limit"].selected, 1);
  EXPECT_TRUE(dialogs.picks.empty());
  // A value the list does not offer: the user picks, or cancels and the list stays.
  dialogs.pickAnswers = {0, -1};
  EXPECT_TRUE(fill("limit", "2,000", 0));
  EXPECT_EQ(page.elements["limit"].selected, 0);
  // Reset by hand, because the 0 from the previous pick would hide whether the cancelled one
  // touched the list.
  page.elements["limit"].selected = -1;
  EXPECT_TRUE(fill("limit", "2,000", 0));
  EXPECT_EQ(page.elements["limit"].selected, -1);
  ASSERT_EQ(dialogs.picks.size(), 2u);
  EXPECT_EQ(dialogs.picks[0].caption, "List Options");
  EXPECT_THROW(fill("box", "x", 0), Exception);  // no input: the run's generic error
  EXPECT_TRUE(fill("gone", "x", 0));              // not found: no effect

  // CommandType is left at its default here, and that default clicks the element.
  auto click = Make<TWebElementMacroCommand>(201);
  click->ElementID = "next";
  EXPECT_TRUE(Execute(*click));
  EXPECT_EQ(page.elements["next"].clicks, 1);
}

// One command object is run four times with different sources for its value: the user's answer, a
// value in data-out, a cancelled question and a name listed in the settings.
TEST_F(WebCommandsRun, MissingDataIsAskedWithPasswordsHiddenAndCancelHalts) {
  page.elements["pw"] = {"INPUT", "", {}, -1, 0};
  auto element = Make<TWebElementMacroCommand>(201);
  element->CommandType = 200;
  element->ElementID = "pw";
  // The blanks around the name do not count: data-out and the settings below use it without them.
  element->ExternalData.ExternalDataID = " WCRIB_PASSWORD ";
  element->ExternalData.Description = "Bureau password";
  element->ExternalData.Password = true;
  element->ExternalData.Always = true;
  prompts.answer = QStringLiteral("s3cret");
  EXPECT_TRUE(Execute(*element));
  EXPECT_EQ(prompts.asked, QStringList{"Information Required|Bureau password|hidden"});
  EXPECT_EQ(page.elements["pw"].value, "s3cret");
  // A value in data-out is used without asking; a cancelled question fails the command.
  element->Value.clear();
  TNameValueLines(dataOut).SetValue("WCRIB_PASSWORD", "kept");
  // Always is set, yet a value found in data-out is still taken without a question.
  EXPECT_TRUE(Execute(*element));
  EXPECT_EQ(page.elements["pw"].value, "kept");
  // An empty value in data-out counts as missing, so the question is asked again and this time is
  // cancelled.
  TNameValueLines(dataOut).SetValue("WCRIB_PASSWORD", "");
  element->Value.clear();
  prompts.answer.reset();
  EXPECT_FALSE(Execute(*element));
  // Named in the settings list, it is never asked.
  macro.Settings << "WCRIB_PASSWORD";
  element->Value.clear();
  EXPECT_TRUE(Execute(*element));
  // The two questions are those of the first and the third run; the other two runs added none.
  EXPECT_EQ(prompts.asked.size(), 2);
}

TEST_F(WebCommandsRun, AddressesOnTheBureauServer) {
  auto navigate = Make<TWebNavigateToURLCommand>(211);
  navigate->Address = "/mass/%PAGE%.aspx";
  // The server ends in a slash and the address begins with one; the joined address must hold just
  // one between them.
  macro.BureauServer = "http://127.0.0.1:8080/";
  EXPECT_TRUE(Execute(*navigate));
  EXPECT_EQ(page.navigations, QStringList{"http://127.0.0.1:8080/mass/%PAGE%.aspx"});  // never substituted
  // Without a server the command tells the user, fails and does not navigate, so the list of
  // navigations stays at one entry.
  macro.BureauServer.clear();
  EXPECT_FALSE(Execute(*navigate));
  EXPECT_EQ(interaction.texts(), QStringList{"The setting \"BureauServer\" of section \"Web\" is empty."});
  EXPECT_EQ(page.navigations.size(), 1);

  auto submit = Make<TWebSubmitFormCommand>(212);
  submit->FormName = "main";
  EXPECT_TRUE(Execute(*submit));
  EXPECT_EQ(page.submits, QStringList{"main"});
  // The fake page reports all frames as complete, which lets this command succeed at once.
  auto frames = Make<TWebCheckAllFramesFinishedMacroCommand>(219);
  EXPECT_TRUE(Execute(*frames));
}
