// The web-page routines: the table choices as plain text work, then each routine on pages
// of the tests' server.
#include "BrowserTestKit.h"
#include "QStringPrinter.h"
#include "web/browser/BrowserBridge.h"
#include "web/browser/IESupp.h"

namespace {

// Rows and columns are named from 1, and each cell has a blank on both sides. The expected keys
// below have none, so they also show that SelectTableRows trims the cells.
TTableGrid Numbered(int rows, int columns) {
  TTableGrid grid;
  for (int r = 1; r <= rows; ++r) {
    QStringList row;
    for (int c = 1; c <= columns; ++c) row << QStringLiteral(" r%1c%2 ").arg(r).arg(c);
    grid << row;
  }
  return grid;
}

// Puts a grid on one line for comparison: cells are joined by "|" and rows by a blank, so two rows
// of two cells read "r1c2|r1c4 r2c2|r2c4".
QString RowKeys(const TTableGrid& grid) {
  QStringList keys;
  for (const QStringList& row : grid) keys << row.join(QLatin1Char('|'));
  return keys.join(QLatin1Char(' '));
}

}  // namespace

TEST(WebPageGrid, ParseTablePosition) {
  // The base is the index that !LAST! stands for, and the number after the comma is added to it:
  // base 5 with "!LAST! , -2" gives 3. A plain number ignores the base, and text that is neither a
  // number nor a known word counts as 0, so "!7!,1" gives 1.
  struct Case { int base; const char* text; int expected; } cases[] = {
      {5, "!LAST!", 5},       {5, "!LAST!,-1", 4}, {5, "!FIRST!", 0},   {5, "!FIRST!, 2", 2},
      {5, "3", 3},            {5, " 3 ", 3},       {5, "x", 0},         {0, "!ORIGIN!,1", 1},
      {0, "!ORIGIN!", 0},     {5, "!7!,1", 1},     {5, "!LAST! , -2", 3},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseTablePosition(c.base, c.text), c.expected) << c.text;
}

TEST(WebPageGrid, RowAndColumnChoices) {
  // The step text holds a step and a row limit. The first row is taken whatever its index; after
  // it come the rows whose zero-based index is a multiple of the step. From row 2 with step 2 that
  // is index 1, then 2 and 4, hence r2, r3 and r5. An empty or zero step takes each row, and
  // columns keep the table's order even when asked for as 3, 1.
  struct Case { const char* first; const char* step; const char* columns; const char* expected; } cases[] = {
      {"2", "3,2", "", "r2c1|r2c2|r2c3|r2c4 r4c1|r4c2|r4c3|r4c4"},  // indexes 1 and 3, then the limit
      {"", "", "2,4", "r1c2|r1c4 r2c2|r2c4 r3c2|r3c4 r4c2|r4c4 r5c2|r5c4 r6c2|r6c4"},
      {"x", "0", "\"3\" 1", "r1c1|r1c3 r2c1|r2c3 r3c1|r3c3 r4c1|r4c3 r5c1|r5c3 r6c1|r6c3"},
      {"5", ",1", "1", "r5c1"},
      {"2", "2", "1", "r2c1 r3c1 r5c1"},  // the step counts in the whole table
      {"9", "", "", ""},
      {"0", ",2", "1", "r1c1 r2c1"},  // a first row below 1 is row 1
      {"-3", ",2", "1", "r1c1 r2c1"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RowKeys(SelectTableRows(Numbered(6, 4), TRowSelection::FromTexts(c.first, c.step, c.columns))), c.expected)
        << c.first << " / " << c.step << " / " << c.columns;
  // A row with one cell keeps none of the columns 2 and 4.
  const TTableGrid oneCell{{QStringLiteral("only")}};
  // The row itself stays in the result as an empty list, so the number of rows does not depend on
  // the columns chosen.
  EXPECT_EQ(SelectTableRows(oneCell, TRowSelection::FromTexts("", "", "2,4")), TTableGrid{QStringList()});
}

TEST(WebPageGrid, CellLookups) {
  const TTableGrid grid{{"Class Code", "Payroll"}, {"8810", "120,000"}, {"5403"}, {"", "Total Premium", "", "24,310"}};
  // A plain column counts from the cell that holds the text: "Total Premium" is at index 1, and 2
  // more reach 24,310 at index 3. When no cell holds the text, plain numbers count from 1, so row
  // 2, column 1 is 8810.
  struct Case { const char* text; const char* row; const char* column; const char* expected; } cases[] = {
      {"premium", "!ORIGIN!", "2", "24,310"},  // the origin is a cell that contains the text
      {"class code", "!ORIGIN!,1", "!ORIGIN!,1", "120,000"},
      {"x", "!LAST!", "!LAST!", "24,310"},
      {"x", "!LAST!,-1", "!LAST!", "5403"},
      {"x", "2", "1", "8810"},
      {"x", "0", "1", ""},
      {"x", "3", "2", ""},                      // past the row's last cell
      {"nowhere", "!ORIGIN!", "1", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TableCellText(grid, c.text, c.row, c.column), c.expected) << c.row << c.column;
  // Past the grid's end is an error, never a read outside it.
  for (const auto& [row, column] : {std::pair{"5", "1"}, std::pair{"!ORIGIN!,9", "0"}, std::pair{"!ORIGIN!", "!ORIGIN!,-1"}})
    EXPECT_THROW(TableCellText(grid, "Class", row, column), EWebPageError) << row << column;
}

class WebPage : public BrowserTest {};

TEST_F(WebPage, ElementsTablesAndTextOnAPage) {
  // A reference with an empty frame path stands for the top document. It is made before the page
  // loads and still serves afterwards.
  const TBrowserRef top(browser.get());
  // Ready-only routines answer nothing before a page has loaded.
  EXPECT_TRUE(FindTableContaining(top, QStringLiteral("Premium")).IsEmpty());
  ASSERT_TRUE(Load(QStringLiteral("/tables.html")));
  EXPECT_FALSE(FindTableContaining(top, QStringLiteral("premium ")).IsEmpty());
  // The page does hold "Premium", as the next lookup shows, so the mere beginning of a word does
  // not find a table.
  EXPECT_TRUE(FindTableContaining(top, QStringLiteral("Prem")).IsEmpty());
  EXPECT_EQ(GetTableCellText(top, QStringLiteral("Premium"), QStringLiteral("!ORIGIN!"), QStringLiteral("1")),
            QStringLiteral("B"));
  // Same choice as in the grid test: row 2 at index 1, then index 3 as the multiple of 3, and the
  // limit of 2 ends it. The empty column text keeps all columns.
  const auto rows = GetTableRows(top, QStringLiteral("Premium"), QStringLiteral("2"), QStringLiteral("3,2"), QString());
  ASSERT_TRUE(rows.has_value());
  EXPECT_EQ(RowKeys(*rows), QStringLiteral("r2|b2|c2|d2 r4|b4|c4|d4"));
  EXPECT_EQ(RowKeys(*GetTableRows(top, QStringLiteral("Premium"), QStringLiteral("6"), QString(), QStringLiteral("2,4"))),
            QStringLiteral(" 24,310|z"));
  EXPECT_FALSE(GetTableRows(top, QStringLiteral("Nothing"), QString(), QString(), QString()).has_value());
  EXPECT_TRUE(GetTableTextContaining(top, QStringLiteral("other")).contains(QStringLiteral("Other")));
  const QString text = GetPageText(top, true, true);
  EXPECT_TRUE(text.startsWith(QStringLiteral("Quote"))) << qPrintable(text);
  EXPECT_FALSE(text.contains(QLatin1Char('\t')));
  EXPECT_TRUE(AllFramesComplete(top));
}

TEST_F(WebPage, FindingSettingAndSubmittingElements) {
  ASSERT_TRUE(Load(QStringLiteral("/form.html")));
  const TBrowserRef top(browser.get());
  // The last field is the expected tag and id, joined by a blank. "INPUT " therefore means a found
  // element without an id, and a null pointer means that nothing may be found.
  struct Case { const char* id; const char* name; const char* tag; const char* type; const char* value; const char* src; const char* found; } cases[] = {
      {"company", "company", "INPUT", "text", "", "", "INPUT company"},
      {"", "", "input", "submit", "next ", "", "INPUT "},     // a submit button by its label
      {"limit", "limit", "SELECT", "select-one", "", "", "SELECT limit"},
      {"ops", "ops", "textarea", "TEXTAREA", "", "", "TEXTAREA ops"},
      {"go", "go", "INPUT", "image", "", "go.png", "INPUT go"},
      {"go", "go", "INPUT", "image", "", "other.png", "INPUT go"},  // the input test needs no src
      {"", "", "A", "", "Plain <b>link</b>", "", "A "},      // a link by its inner HTML
      {"pic", "picname", "A", "", "IMG", "", "A imglink"},    // a link by its picture
      {"box", "boxname", "DIV", "", "", "", "DIV box"},
      {"", "", "SPAN", "", "", "", "SPAN "},                  // no attributes: empty ones match
      {"company", "company", "", "text", "", "", nullptr},    // an empty tag finds nothing
      {"company", "company", "INPUT", "checkbox", "", "", nullptr},
  };
  for (const auto& c : cases) {
    TWebElement element;
    const bool found = FindPageElement(top, c.id, c.name, QString(), c.tag, c.type, c.value, c.src, element);
    EXPECT_EQ(found, c.found != nullptr) << c.id << " " << c.tag;
    // A wrong outcome is already reported by the check above, and without an element there is no
    // handle to ask for its id.
    if (!found || !c.found) continue;
    // The id is read back from the page, because the element found need not be the one named:
    // searching a link by its picture "pic" must give the link "imglink".
    const QString id = browser->Bridge().Call(QStringLiteral("attributeText"), {element.Handle, QStringLiteral("id"), QString()}).toString();
    EXPECT_EQ(ElementTagName(element) + QLatin1Char(' ') + id, QString::fromUtf8(c.found)) << c.id << " " << c.tag;
  }
  // A found text input has the focus.
  TWebElement company;
  ASSERT_TRUE(FindPageElement(top, "company", "company", "", "INPUT", "text", "", "", company));
  EXPECT_EQ(browser->Bridge().EvaluateSync(QStringLiteral("document.activeElement.id")).toString(), QStringLiteral("company"));
  EXPECT_EQ(GetChildTagAttribute(company, "IMG", "name"), QString());

  TWebElement box;
  ASSERT_TRUE(FindPageElement(top, "box", "boxname", "", "DIV", "", "", "", box));
  // Only EWebPageError is caught, so another kind of exception still fails the test.
  try {
    SetInputValue(box, QStringLiteral("x"));
    ADD_FAILURE() << "a value typed into a DIV";
  } catch (const EWebPageError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Interface not supported"));
  }
  TWebElement imgLink;
  ASSERT_TRUE(FindPageElement(top, "pic", "picname", "", "A", "", "IMG", "", imgLink));
  EXPECT_EQ(GetChildTagAttribute(imgLink, "img", "Name"), QStringLiteral("picname"));

  SetInputValue(company, QStringLiteral("Smith & Sons"));
  EXPECT_EQ(GetElementAttributeText(top, "company", "", "none", ""), QStringLiteral("Smith & Sons"));
  // With "t" the first text is a tag name instead of an element's name. The third argument is the
  // answer when the element or the attribute is absent, as the next two checks show.
  EXPECT_EQ(GetElementAttributeText(top, "select", "name", "none", "t"), QStringLiteral("limit"));
  EXPECT_EQ(GetElementAttributeText(top, "company", "title", "none", ""), QStringLiteral("none"));
  EXPECT_EQ(GetElementAttributeText(top, "nobody", "", "none", ""), QStringLiteral("none"));
  TWebElement ops;
  ASSERT_TRUE(FindPageElement(top, "ops", "ops", "", "TEXTAREA", "textarea", "", "", ops));
  SetTextAreaValue(ops, QStringLiteral("Office work"));
  TWebElement limit;
  ASSERT_TRUE(FindPageElement(top, "limit", "limit", "", "SELECT", "select-one", "", "", limit));
  const auto options = SelectOptions(limit);
  ASSERT_EQ(options.size(), 2);
  EXPECT_EQ(options[1].first, QStringLiteral("$1,000"));
  // The index counts from 0, so 1 picks "$1,000". The form sends that option's value, which is why
  // the echo below shows 1000.
  SelectOptionIndex(limit, 1);

  // The spy must exist before the form is submitted, or a quick answer could finish loading
  // unseen.
  QSignalSpy finished(browser->Page(), &QWebEnginePage::loadFinished);
  SubmitFormByName(top, QStringLiteral("MAIN"));
  ASSERT_TRUE(WaitForLoad(finished));
  // Starting at row 2 skips the heading row that holds "Field".
  const auto echoed = GetTableRows(top, QStringLiteral("Field"), QStringLiteral("2"), QString(), QString());
  ASSERT_TRUE(echoed.has_value());
  EXPECT_EQ(RowKeys(*echoed), QStringLiteral("company|Smith & Sons nameonly|x limit|1000 ops|Office work"));
}

TEST_F(WebPage, FramesAreSearchedAndReachedByNameAndFocus) {
  ASSERT_TRUE(Load(QStringLiteral("/frames.html")));
  const TBrowserRef top(browser.get());
  // Only direct frames count: the inner frame found below lies within the first one and is not
  // among the two. Indexes run from 0, so 2 is already past the end and gives an empty reference.
  EXPECT_EQ(GetFrameCount(top), 2);
  EXPECT_TRUE(GetFrameBrowser(top, 2).IsEmpty());
  const TBrowserRef inner = FindFrameByName(top, QStringLiteral("INNER"));
  ASSERT_FALSE(inner.IsEmpty());
  // The path lists the frame index at each level, here the first frame inside the first frame.
  EXPECT_EQ(inner.FramePath, (QList<int>{0, 0}));
  EXPECT_TRUE(FindFrameByName(top, QStringLiteral("nowhere")).IsEmpty());
  EXPECT_EQ(GetPageText(inner, false, false).trimmed(), QStringLiteral("Inner frame"));
  const QString text = GetPageText(top, true, true);
  EXPECT_TRUE(text.startsWith(QStringLiteral("Top of the frames page"))) << qPrintable(text);
  EXPECT_TRUE(text.contains(QStringLiteral("\n\nLeft frame text"))) << qPrintable(text);
  // The last argument decides whether the frames' text is added to the top document's.
  EXPECT_FALSE(GetPageText(top, true, false).contains(QStringLiteral("Left")));
  // With frames, only the frames' documents hold tables.
  EXPECT_EQ(GetTableCellText(top, QStringLiteral("premium"), QStringLiteral("!ORIGIN!"), QStringLiteral("1")),
            QStringLiteral("1,234"));
  // The start value is one the call would not give, so the check for 2 proves that it was written.
  // With the focus in the top document, the index equals the number of frames.
  int index = -7;
  EXPECT_EQ(GetFocusedDocument(top, index).FramePath, QList<int>());
  EXPECT_EQ(index, 2);
  TWebElement who;
  // Finding a text input also gives it the focus. This search from the top reaches into the first
  // frame and so moves the focus there, which the next two checks rely on.
  ASSERT_TRUE(FindPageElement(top, "who", "who", "", "INPUT", "text", "", "", who));
  EXPECT_EQ(GetFocusedDocument(top, index).FramePath, QList<int>{0});
  EXPECT_EQ(index, 0);
  EXPECT_TRUE(AllFramesComplete(top));

  // A frame can be navigated on its own; the top document stays.
  QSignalSpy frames(browser.get(), &TCustomHostedBrowser::DocumentComplete);
  NavigateBrowser(GetFrameBrowser(top, 1), server.Url(QStringLiteral("/frame_inner.html")));
  ASSERT_TRUE(frames.wait(10000));
  // The signal's second argument is the frame's name, which shows that the completion came from
  // the second frame and not from the top document.
  EXPECT_EQ(frames.last().value(1).toString(), QStringLiteral("right"));
  EXPECT_EQ(GetPageText(GetFrameBrowser(top, 1), false, false).trimmed(), QStringLiteral("Inner frame"));
}

TEST_F(WebPage, AllFramesCompleteIsFalseWhileADelayedFrameLoads) {
  const TBrowserRef top(browser.get());
  // Both spies are set before Navigate so that no signal is lost. The first request is the page's
  // own and the second is the frame's, whose flag for the top document is false. At that point the
  // frame is still loading, which is the moment the test needs.
  QSignalSpy frameRequests(browser.get(), &TCustomHostedBrowser::BeforeNavigate2);
  QSignalSpy finished(browser->Page(), &QWebEnginePage::loadFinished);
  browser->Navigate(server.Url(QStringLiteral("/delayed_frame.html")));
  while (frameRequests.size() < 2) ASSERT_TRUE(frameRequests.wait(10000));
  EXPECT_FALSE(frameRequests.last().value(1).toBool());
  EXPECT_FALSE(AllFramesComplete(top));
  ASSERT_TRUE(WaitForLoad(finished));
  EXPECT_TRUE(AllFramesComplete(top));
}
