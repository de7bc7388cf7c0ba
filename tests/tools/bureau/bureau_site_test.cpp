// The imitation bureau site answers as the bureau's pages do, and the shipped bureau
// script fills it from a quote's variables, one classification row per class.
#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>

#include "BureauSite.h"
#include "RecordingInteraction.h"
#include "foundation/NameValueLines.h"
#include "tests/web/browser/BrowserTestKit.h"
#include "web/browser/BrowserWebPage.h"
#include "web/webmacro/WebMacro.h"

namespace {

// Status stays 0 when no status line came back, and Location stays empty when the reply has no
// such header, so a test comparing either one fails plainly.
struct Answer {
  int Status = 0;
  QString Location;
  QString Body;
};

// One request to the server, waited for in this thread (the server has its own).
Answer Fetch(const TestPageServer& server, const QByteArray& method, const QString& path, const QByteArray& form = {}) {
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, server.Port());
  EXPECT_TRUE(socket.waitForConnected(5000));
  // No cookie is sent and each call opens a new connection, so whatever the site remembers between
  // two calls it must keep on its own side.
  QByteArray request = method + ' ' + path.toLatin1() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  if (method == "POST")
    request += "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " + QByteArray::number(form.size()) + "\r\n";
  // The added line end closes the headers with an empty line; for a GET the form after it is
  // empty.
  socket.write(request + "\r\n" + form);
  QByteArray reply;
  while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(5000)) reply += socket.readAll();
  // The loop ends when the server closes the connection or sends nothing for five seconds. Bytes
  // that came together with the close are still in the socket's buffer and are taken here.
  reply += socket.readAll();
  Answer answer;
  const qsizetype headEnd = reply.indexOf("\r\n\r\n");
  const QList<QByteArray> head = reply.left(headEnd).split('\n');
  // The second word of the first line is the code: "HTTP/1.1 302 Found" gives 302. A redirect is
  // not followed, so tests can check both the code and its target.
  answer.Status = head.value(0).split(' ').value(1).toInt();
  // Splitting at the line feed leaves a CR at the end of each line, which trimmed removes with the
  // blank after the colon: "Location: /a" gives "/a".
  for (const QByteArray& line : head)
    if (line.toLower().startsWith("location:")) answer.Location = QString::fromLatin1(line.mid(9).trimmed());
  answer.Body = QString::fromUtf8(reply.mid(headEnd + 4));
  return answer;
}

}  // namespace

// BrowserApplicationFirst is a base so that it is constructed before the server and site members.
// Each test has a fixture of its own, so logins and application numbers start afresh.
class BureauSiteTest : public ::testing::Test, private BrowserApplicationFirst {
 protected:
  Answer LogIn(const QByteArray& form = "UserName=smithsons&Password=harbor-9") {
    return Fetch(server, "POST", BureauSite::LoginPath, form);
  }
  Answer Begin(const QByteArray& form) { return Fetch(server, "POST", BureauSite::ApplicationPath, form); }
  Answer PostRow(const QByteArray& form) { return Fetch(server, "POST", BureauSite::ClassesPath, form); }

  // The server must be declared before the site, which is constructed with it and destroyed before
  // it.
  TestPageServer server;
  BureauSite site{server};
};

TEST_F(BureauSiteTest, LogsInOnlyWithBothEntriesAndRecordsEachAttempt) {
  // Before a login the application page redirects to the login page.
  EXPECT_EQ(Fetch(server, "GET", BureauSite::ApplicationPath).Location, QLatin1String(BureauSite::LoginPath));
  const Answer refused = LogIn("UserName=smithsons&Password=");
  EXPECT_EQ(refused.Status, 200);
  EXPECT_TRUE(refused.Body.contains(QLatin1String("not valid")));
  // The refused attempt must not have opened the site, so the page still redirects.
  EXPECT_EQ(Fetch(server, "GET", BureauSite::ApplicationPath).Status, 302);
  const Answer accepted = LogIn();
  EXPECT_EQ(accepted.Status, 302);
  EXPECT_EQ(accepted.Location, QLatin1String(BureauSite::ApplicationPath));
  const Answer form = Fetch(server, "GET", BureauSite::ApplicationPath);
  EXPECT_EQ(form.Status, 200);
  EXPECT_TRUE(form.Body.contains(QLatin1String("id=\"ApplicantName\"")));
  // The refused attempt is recorded as well, which makes the accepted one the second entry.
  ASSERT_EQ(site.Logins().size(), 2);
  EXPECT_EQ(site.Logins()[1].UserName, QLatin1String("smithsons"));
  EXPECT_EQ(site.Logins()[1].Password, QLatin1String("harbor-9"));
}

TEST_F(BureauSiteTest, AddsARowPerAddClassAndNumbersEachSubmittedApplication) {
  LogIn();
  // The classes page needs an application to have been begun, and until then it leads back to the
  // application page.
  EXPECT_EQ(Fetch(server, "GET", BureauSite::ClassesPath).Location, QLatin1String(BureauSite::ApplicationPath));
  // In a form body "+" stands for a blank and "%26" for an ampersand, so the name arrives as
  // "Harbor Tool & Die".
  EXPECT_EQ(Begin("ApplicantName=Harbor+Tool+%26+Die&TaxId=041234567").Location, QLatin1String(BureauSite::ClassesPath));
  EXPECT_TRUE(Fetch(server, "GET", BureauSite::ClassesPath).Body.contains(QLatin1String("name=\"ClassCode_1\"")));
  EXPECT_EQ(PostRow("Row=1&ClassCode_1=5403&Payroll_1=250000&Employees_1=4&AddClass=Add+Class").Status, 302);
  // A row without a code is refused and adds nothing.
  EXPECT_TRUE(PostRow("Row=2&ClassCode_2=&AddClass=Add+Class").Body.contains(QLatin1String("Enter a class code.")));
  // The refused row did not use up its number, so this class is again posted as row 2.
  PostRow("Row=2&ClassCode_2=8810&IfAny_2=Y&Payroll_2=0&Employees_2=0&AddClass=Add+Class");
  const Answer page = Fetch(server, "GET", BureauSite::ClassesPath);
  // Row 1 was posted without an IfAny field, which shows as an empty cell.
  EXPECT_TRUE(page.Body.contains(QLatin1String("<td>5403</td><td></td><td>250000</td><td>4</td>")));
  EXPECT_TRUE(page.Body.contains(QLatin1String("name=\"Finish_3\"")));
  // Finishing with an empty code is allowed, unlike adding a class with one: the two rows before
  // it are submitted and no third is made.
  const Answer submitted = PostRow("Row=3&ClassCode_3=&Finish_3=1");
  EXPECT_EQ(submitted.Location, QStringLiteral("%1?number=WC-100001").arg(QLatin1String(BureauSite::SummaryPath)));
  const Answer summary = Fetch(server, "GET", submitted.Location);
  EXPECT_TRUE(summary.Body.contains(QLatin1String("<td>Application Number</td><td>WC-100001</td>")));
  // The page must escape the ampersand of the name, while the recorded value checked below holds
  // it plain.
  EXPECT_TRUE(summary.Body.contains(QLatin1String("<td>Harbor Tool &amp; Die</td>")));
  EXPECT_TRUE(summary.Body.contains(QLatin1String("<td>8810</td><td>Y</td><td>0</td><td>0</td>")));

  // An application without classes is accepted too, under the next number.
  Begin("ApplicantName=Second");
  EXPECT_EQ(PostRow("Row=1&Finish_1=1").Location, QStringLiteral("%1?number=WC-100002").arg(QLatin1String(BureauSite::SummaryPath)));
  // A number that was not given out has no summary.
  EXPECT_EQ(Fetch(server, "GET", QStringLiteral("%1?number=WC-100009").arg(QLatin1String(BureauSite::SummaryPath))).Status, 404);

  const QList<BureauSite::Application> applications = site.Applications();
  ASSERT_EQ(applications.size(), 2);
  EXPECT_EQ(applications[0].Value(QStringLiteral("ApplicantName")), QLatin1String("Harbor Tool & Die"));
  EXPECT_EQ(applications[0].Value(QStringLiteral("TaxId")), QLatin1String("041234567"));
  ASSERT_EQ(applications[0].Classes.size(), 2);
  EXPECT_EQ(applications[0].Classes[0].Code, QLatin1String("5403"));
  // QString() compares equal to any empty string, so this holds whether the field was missing or
  // blank.
  EXPECT_EQ(applications[0].Classes[0].IfAny, QString());
  EXPECT_EQ(applications[0].Classes[1].Code, QLatin1String("8810"));
  EXPECT_EQ(applications[0].Classes[1].IfAny, QLatin1String("Y"));
  EXPECT_TRUE(applications[1].Classes.isEmpty());
  EXPECT_EQ(site.ApplicationNumbers(), (QStringList{QStringLiteral("WC-100001"), QStringLiteral("WC-100002")}));
}

TEST_F(BureauSiteTest, MaintenanceAnswersAnyPageUnderIt) {
  const Answer answer = Fetch(server, "GET", QStringLiteral("/webapps/maintenance/GeneralDiagnostic.htm?topic=WCSubmit&user=Smith%20%26%20Sons"));
  EXPECT_EQ(answer.Status, 200);
  EXPECT_TRUE(answer.Body.contains(QLatin1String("GeneralDiagnostic.htm")));
  // The query is decoded before it is recorded: "Smith%20%26%20Sons" is read back as "Smith &
  // Sons".
  EXPECT_EQ(server.Requests().last().Value(QStringLiteral("user")), QLatin1String("Smith & Sons"));
}

// The shipped script, from the built program's scripts folder, on the site in a browser.
class BureauScript : public BrowserTest {
 protected:
  BureauScript() { qputenv("KELVOR_PROGRAM_DIR", KELVOR_BINARY_DIR "/program"); }
  // The environment belongs to the whole process, so the variable is removed again for the tests
  // that follow.
  ~BureauScript() override { qunsetenv("KELVOR_PROGRAM_DIR"); }

  // Runs MA_WCRIB with these variables; the host answers the class requests from classes
  // (code, if any, payroll, employees) and asks to close in data-in only.
  bool Run(const QStringList& variables, const QList<QStringList>& classes) {
    // The lists are members because the macro gets pointers to them and the test reads them
    // afterwards. They are reset for each run, but the site is not, so a second run in one test
    // adds a second application.
    dataIn = variables;
    dataOut.clear();
    requests.clear();
    TWebMacro macro;
    TBrowserWebPage page(browser.get());
    macro.SetWebPage(&page);
    macro.DataIn = &dataIn;
    macro.DataOut = &dataOut;
    macro.BureauServer = server.Origin();
    macro.SetScriptsFolder(QStringLiteral(KELVOR_BINARY_DIR "/program/Data/Scripts/"));
    macro.SetScriptFileName(QStringLiteral("MA_WCRIB.xml"));
    macro.OnCallback = [&](TMacro&, const QString& request, QStringList* in, QStringList* out) {
      // reply works on the macro's own out list, so each SetValue is an answer to the script.
      TNameValueLines reply(*out);
      if (request == QLatin1String("TESSARON_GET_CLASS_COUNT")) reply.SetValue(QStringLiteral("WC_CLASS_COUNT"), QString::number(classes.size()));
      if (request == QLatin1String("TESSARON_GET_CLASS")) {
        const QString index = reply.Value(QStringLiteral("WC_CLASS_INDEX"));
        requests << request + QLatin1Char(' ') + index;
        // The script counts classes from 1 and the list from 0, so index 1 takes the first row. An
        // index outside the list gives an empty row, and each of its four values is then blank.
        const QStringList row = classes.value(index.toInt() - 1);
        const QStringList names{QStringLiteral("WC_CLASS_CODE"), QStringLiteral("WC_IF_ANY"), QStringLiteral("WC_PAYROLL"),
                                QStringLiteral("WC_EMPLOYEES")};
        for (int i = 0; i < names.size(); ++i) reply.SetValue(names[i], row.value(i));
        // The class request was already recorded with its index, and returning here keeps it from
        // being recorded again below.
        return;
      }
      if (request == QLatin1String("SHOW_COMPLETE")) TNameValueLines(*in).SetValue(QStringLiteral("CLOSE_UI"), QStringLiteral("1"));
      requests << request;
    };
    QEventLoop loop;
    bool stopped = false;
    macro.OnStop = [&](TMacro&) {
      // The flag is needed besides quit, because a quit before the loop has started would be lost.
      stopped = true;
      loop.quit();
    };
    // A script waiting for a page goes on when the top document is complete; the other completions
    // do not resume it.
    QObject::connect(browser.get(), &TCustomHostedBrowser::DocumentComplete, &loop, [&](bool top) {
      if (top && macro.IsRunning()) macro.Resume();
    });
    macro.Run();
    QTimer limit;
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    // A script that hangs ends the loop after 60 seconds with stopped still false, so Run returns
    // false.
    limit.start(60000);
    // The loop is entered only if the script is still running after Run returned, for one that has
    // already stopped would never quit it.
    if (!stopped && macro.IsRunning()) loop.exec();
    // page is declared after macro and so is destroyed first; detaching it keeps the macro from
    // holding a pointer to a destroyed page.
    macro.SetWebPage(nullptr);
    // Any message box shown makes the run fail, even when the script reached its end.
    return stopped && !macro.Halted() && interaction.messages.empty();
  }

  QStringList dataIn, dataOut, requests;
  BureauSite site{server};
  RecordingInteraction interaction;
};

TEST_F(BureauScript, FillsTheApplicationAndOneRowPerClassThenReadsTheNumber) {
  QStringList variables;
  ASSERT_TRUE(TNameValueLines(variables).LoadFromFile(QStringLiteral(KELVOR_SOURCE_DIR "/tests/fixtures/wcrib/in.txt")));
  ASSERT_TRUE(Run(variables, {{"5403", "N", "250000", "4"}, {"8810", "Y", "0", "0"}, {"7380", "N", "80000", "2"}}));
  // The count is asked for first, then the classes one by one in order, and completion is
  // announced last.
  EXPECT_EQ(requests, (QStringList{"TESSARON_GET_CLASS_COUNT", "TESSARON_GET_CLASS 1", "TESSARON_GET_CLASS 2",
                                   "TESSARON_GET_CLASS 3", "SHOW_COMPLETE"}));
  ASSERT_EQ(site.Logins().size(), 1);
  EXPECT_EQ(site.Logins()[0].UserName, QLatin1String("smithsons"));
  EXPECT_EQ(site.Logins()[0].Password, QLatin1String("harbor-9"));
  ASSERT_EQ(site.Applications().size(), 1);
  const BureauSite::Application application = site.Applications()[0];
  const QList<QPair<const char*, const char*>> expected{
      {"ApplicantName", "Harbor Tool & Die Co."}, {"ContactFirst", "Maria"}, {"ContactLast", "Costa"},
      {"MailStreet", "12 Wharf Street"}, {"MailCity", "Gloucester"}, {"MailState", "MA"}, {"MailZip", "01930"},
      {"PhoneArea", "978"}, {"PhoneExchange", "555"}, {"PhoneLine", "0142"}, {"RecordsLocation", "MAIL"},
      {"LocationCount", "2"}, {"BusinessType", "LLC"}, {"TaxId", "041234567"}, {"NoTaxIdReason", ""},
      {"EffectiveDate", "09/01/2026"}, {"EstimatedPremium", "12332"}, {"PremiumFinanced", "Y"},
      {"AgencyName", "Smith & Sons Insurance"}, {"ProducerId", "P-2217"}, {"SignatureFirst", "Maria"},
      {"SignatureLast", "Costa"}, {"ApplicantTitle", "Owner"}};
  // The field name is added to the failure text, since all the fields share this one line.
  for (const auto& [field, value] : expected) EXPECT_EQ(application.Value(field), QString::fromUtf8(value)) << field;
  ASSERT_EQ(application.Classes.size(), 3);
  EXPECT_EQ(application.Classes[0].Code, QLatin1String("5403"));
  EXPECT_EQ(application.Classes[0].Payroll, QLatin1String("250000"));
  // The host answered "N" for this class, which the site receives as an empty entry, while "Y"
  // below arrives as it is.
  EXPECT_EQ(application.Classes[0].IfAny, QString());
  EXPECT_EQ(application.Classes[1].Code, QLatin1String("8810"));
  EXPECT_EQ(application.Classes[1].IfAny, QLatin1String("Y"));
  EXPECT_EQ(application.Classes[2].Code, QLatin1String("7380"));
  EXPECT_EQ(application.Classes[2].Employees, QLatin1String("2"));
  const TNameValueLines out(dataOut);
  EXPECT_EQ(out.Value(QStringLiteral("APPLICATION_NUMBER")), QLatin1String("WC-100001"));
  EXPECT_EQ(out.Value(QStringLiteral("APPLICATION_CLASS_Count")), QLatin1String("3"));
  // The script reads each row back from the site as one line with its cells joined by commas.
  EXPECT_EQ(out.Value(QStringLiteral("APPLICATION_CLASS_2")), QLatin1String("8810,Y,0,0"));
  // The close request reaches data-out, which the window reads.
  EXPECT_EQ(out.Value(QStringLiteral("CLOSE_UI")), QLatin1String("1"));

  // Without a tax ID: the reason and the business type in the bureau's words, no classes,
  // the next number.
  TNameValueLines entries(variables);
  // entries works on variables itself, so the changes reach the second run.
  entries.SetValue(QStringLiteral("WC_TAX_ID"), QString());
  entries.SetValue(QStringLiteral("NO_TAX_ID_REASON"), QStringLiteral("Sole Proprieter with No Employees"));
  entries.SetValue(QStringLiteral("BUSINESS_TYPE"), QStringLiteral("Individual or Sole Proprietorship"));
  // With no classes the count answered is 0, and the application is still submitted.
  ASSERT_TRUE(Run(variables, {}));
  ASSERT_EQ(site.Applications().size(), 2);
  // The script turns the host's wording into the site's codes: this reason becomes NOEMP and the
  // business type below becomes SP.
  EXPECT_EQ(site.Applications()[1].Value(QStringLiteral("NoTaxIdReason")), QLatin1String("NOEMP"));
  EXPECT_EQ(site.Applications()[1].Value(QStringLiteral("BusinessType")), QLatin1String("SP"));
  EXPECT_EQ(site.Applications()[1].Value(QStringLiteral("TaxId")), QString());
  EXPECT_TRUE(site.Applications()[1].Classes.isEmpty());
  EXPECT_EQ(TNameValueLines(dataOut).Value(QStringLiteral("APPLICATION_NUMBER")), QLatin1String("WC-100002"));
  EXPECT_EQ(site.ApplicationNumbers().size(), 2);
}
