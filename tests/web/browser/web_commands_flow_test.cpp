// Web command scripts run through the macro engine on the tests' pages: the run pauses for
// navigations and element seeks, and each completed page resumes it.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "BrowserTestKit.h"
#include "RecordingInteraction.h"
#include "foundation/NameValueLines.h"
#include "web/browser/BrowserWebPage.h"
#include "tests/web/macro/MacroFixture.h"
#include "web/webmacro/WebMacro.h"

// A web macro whose script is a document built in memory.
class TTestWebMacro : public TWebMacro {
 public:
  // Must be filled before the engine calls ReadScript, which loads whatever this document holds at
  // that moment.
  TtvkXMLDocument script;

 protected:
  void ReadScript(bool include) override { LoadFromDocument(script, QStringLiteral("test.xml"), include); }
};

namespace {

// All parameters travel as text. In the tests below, type 1 collects table rows, type 2 reads one
// cell and type 3 tells whether a text is on the page, so the conditions change meaning with the
// type. The name becomes the key of the lines in DataOut.
TestCommand ScrapeCommand(int type, const QString& first, const QString& second, const QString& third,
                          const QString& fourth, const QString& name) {
  return {202,
          {{"ScrapeType", QString::number(type)}, {"FirstCondition", first}, {"SecondCondition", second},
           {"ThirdCondition", third}, {"FourthCondition", fourth}, {"ValueName", name}}};
}

// The id goes out both as ElementID and as Name. When the value is empty, externalId can name the
// DataIn line that supplies it, as NAME does for the applicant field below.
TestCommand ElementCommand(int type, const QString& tag, const QString& id, const QString& elementType,
                           const QString& value, const QString& externalId = QString()) {
  return {201,
          {{"CommandType", QString::number(type)}, {"Tagname", tag}, {"ElementID", id}, {"Name", id},
           {"ElementType", elementType}, {"Value", value}, {"ExternalDataID", externalId}}};
}

}  // namespace

class WebCommands : public BrowserTest {
 protected:
  // Runs the script on the browser; false when it did not stop within the limit.
  // With a start address, the script opens it first.
  bool RunScript(const std::vector<TestCommand>& commands, int limitMs = 30000, const QString& startUrl = QString()) {
    BuildTestScript(macro.script, commands);
    if (!startUrl.isEmpty()) {
      // Written after BuildTestScript, because both settings go into the root of the script just
      // built.
      macro.script.GetRoot()->SetNodeText(QStringLiteral("UseCurrentURL"), QStringLiteral("FALSE"));
      macro.script.GetRoot()->SetNodeText(QStringLiteral("StartURL"), startUrl);
    }
    TBrowserWebPage page(browser.get());
    macro.SetWebPage(&page);
    macro.DataIn = &dataIn;
    macro.DataOut = &dataOut;
    macro.BureauServer = server.Origin();
    QEventLoop loop;
    bool stopped = false;
    // The run can stop inside Run, before the loop starts, and quit has no effect on a loop that
    // is not running. The flag covers that case: without it exec would wait out the whole limit.
    macro.OnStop = [&](TMacro&) {
      stopped = true;
      loop.quit();
    };
    // Connected before Run so that no completion is missed. Frames report their completion through
    // the same signal, and only the top document's may resume the run.
    const auto resume = QObject::connect(browser.get(), &TCustomHostedBrowser::DocumentComplete, [&](bool top) {
      if (top) macro.Resume();
    });
    macro.Run();
    QTimer limit;
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    limit.start(limitMs);
    if (!stopped) loop.exec();
    // The lambda captures this fixture and the browser lives on after the call, so the connection
    // is cut by hand.
    QObject::disconnect(resume);
    // The page is a local of this call, so the macro must let go of it before it is destroyed.
    macro.SetWebPage(nullptr);
    return stopped;
  }

  // The macro holds pointers to both lists. They are declared before it and therefore destroyed
  // after it.
  QStringList dataIn, dataOut;
  TTestWebMacro macro;
  RecordingInteraction interaction;
};

TEST_F(WebCommands, ScrapesCellsRowsAndTextOfTheShownPage) {
  ASSERT_TRUE(Load(QStringLiteral("/summary.html")));
  ASSERT_TRUE(RunScript({ScrapeCommand(2, "Application Number", "%ORIGIN%", "1", "", "APPNO"),
                         ScrapeCommand(1, "Class Code", "2", "1,3", "1,2,3", "PREM"),
                         ScrapeCommand(3, "total premium", "", "", "", "HAS_TOTAL"),
                         ScrapeCommand(2, "Class Code", "%LAST%", "%LAST%", "", "TOTAL"),
                         SetCommand("TOTAL_NUM", "%TOTAL%", "Numeric")}));
  EXPECT_FALSE(macro.Halted());
  // The whole list is compared, so the order of the lines counts too. Cells with a space or comma
  // come quoted, while Carpentry stays bare. The limit in "1,3" ends the rows before the total
  // row, and Numeric turns 24,310 into 24310.
  EXPECT_EQ(dataOut, (QStringList{"APPNO=WC-100001", "PREM_Count=3", "PREM_1=8810,\"Clerical Office\",\"120,000\"",
                                  "PREM_2=5403,Carpentry,\"250,000\"", "PREM_3=7380,Drivers,\"80,000\"", "HAS_TOTAL=1",
                                  "TOTAL=24,310", "TOTAL_NUM=24310"}));
}

TEST_F(WebCommands, FillsPicksTypesClicksAndReadsTheAnswer) {
  ASSERT_TRUE(Load(QStringLiteral("/application.html")));
  dataIn << QStringLiteral("NAME=Smith & Sons");
  // The click on Next leaves the page. The three scrapes after it read the server's answer, which
  // works only if the run waits for that page to complete.
  ASSERT_TRUE(RunScript({ElementCommand(200, "INPUT", "applicant", "text", "", "NAME"),
                         ElementCommand(200, "SELECT", "limit", "select-one", "$1,000"),
                         ElementCommand(200, "TEXTAREA", "operations", "textarea", "Office work"),
                         ElementCommand(201, "INPUT", "", "submit", "Next"),
                         ScrapeCommand(2, "applicant", "%ORIGIN%", "1", "", "NAME_OUT"),
                         ScrapeCommand(2, "limit", "%ORIGIN%", "1", "", "LIMIT_OUT"),
                         ScrapeCommand(2, "operations", "%ORIGIN%", "1", "", "OPS_OUT")}));
  EXPECT_FALSE(macro.Halted());
  TNameValueLines out(dataOut);
  EXPECT_EQ(out.Value("NAME_OUT"), "Smith & Sons");
  EXPECT_EQ(out.Value("LIMIT_OUT"), "1,000");
  EXPECT_EQ(out.Value("OPS_OUT"), "Office work");
  EXPECT_TRUE(server.RequestedPaths().contains(QStringLiteral("/echo")));
  EXPECT_TRUE(interaction.messages.empty());
}

TEST_F(WebCommands, AnElementThatNeverComesHaltsTheRunAfterItsSeek) {
  QElapsedTimer elapsed;
  elapsed.start();
  // The seek alone takes about 10 seconds, so the limit is set well above it. RunScript returns
  // true here because a halted run has stopped as well.
  ASSERT_TRUE(RunScript({ElementCommand(201, "INPUT", "nowhere", "text", "")}, 40000, QStringLiteral("/form.html")));
  // The start address opened on the bureau server; 1000 tries of 10 ms passed.
  EXPECT_TRUE(server.RequestedPaths().contains(QStringLiteral("/form.html")));
  EXPECT_TRUE(macro.Halted());
  EXPECT_EQ(macro.StopReason(), msrElementNotFound);
  EXPECT_GE(elapsed.elapsed(), 9000);
}
