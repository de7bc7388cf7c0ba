/*
 * Tests the two bureau dialogs, the submit form and the completion notice, together with the entry
 * check behind the form's Continue button. ModalScript answers are registered first, because the
 * Show functions return only after the dialog has closed; the answer then works the controls from
 * inside that call. Small recorder objects replace the program's global hooks for the INI file,
 * the desktop opener and the page logger, and put the earlier hook back when they go out of scope.
 * The tests then compare messages, returned arguments and recorded calls.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include "../../controls/WidgetTestApp.h"
#include "QStringPrinter.h"
#include "ModalScript.h"
#include "NoDesktopOpener.h"
#include "RecordingInteraction.h"
#include "TempFolder.h"
#include "foundation/Shell.h"
#include "platform/Paths.h"
#include "web/bureau/WCRIBFeedback.h"
#include "web/bureau/WCRIBSubmitChecks.h"
#include "web/webmacro/WebSettings.h"
#include "web/bureau/frmWCRIBComplete.h"
#include "web/bureau/frmWCRIBSubmit.h"

namespace {

// Scripted answers are matched to a dialog by these strings.
const QString kSubmit = QStringLiteral("frmWCRIBSubmit");
const QString kComplete = QStringLiteral("frmWCRIBComplete");

// The program's INI file for one test, with the given "Web" lines.
class WebIni {
 public:
  // The lines must carry their own line ends, as in "SupportEmail=...\r\n", since they are written
  // straight after the section header. The installed source captures this object, so it has to
  // stay at its address until the destructor has put the previous source back.
  explicit WebIni(const QString& lines) {
    path_ = folder_.path() + QStringLiteral("/kelvorwc.ini");
    QFile file(path_);
    if (file.open(QIODevice::WriteOnly)) file.write(("[Web]\r\n" + lines).toLatin1());
    previous_ = SetProgramIniFileSource([this] { return path_; });
  }
  ~WebIni() { SetProgramIniFileSource(std::move(previous_)); }
  const QString& path() const { return path_; }

 private:
  TempFolder folder_;
  QString path_;
  TIniFileSource previous_;
};

// Every address handed to the desktop, none opened.
struct RecordingOpener {
  RecordingOpener() {
    previous = SetShellOpener([this](const QString& file, const QString&, const QString&, int) {
      opened << file;
      // 42 counts as a successful open: the completion test that uses this recorder expects no
      // message after the default browser is chosen.
      return 42;
    });
  }
  ~RecordingOpener() { SetShellOpener(std::move(previous)); }
  QStringList opened;
  ShellOpener previous;
};

// Page requests of the completion dialog, none loaded.
struct RecordingPageLogger {
  RecordingPageLogger() {
    previous = SetPageLogger([this](QObject* owner, const QString& page) {
      owners << owner;
      pages << page;
    });
  }
  ~RecordingPageLogger() { SetPageLogger(std::move(previous)); }
  QList<QObject*> owners;
  QStringList pages;
  TPageLogger previous;
};

// A set of entries that passes every check: a tax ID with no reason chosen (index 0), two
// locations and a business type. Each case starts from it and spoils only what it needs.
TWCRIBSubmitEntries Complete() {
  return {QStringLiteral("agent7"), QStringLiteral("secret"), QStringLiteral("123456789"), 0, QStringLiteral("2"),
          QStringLiteral("LLC")};
}

TEST(WcribDialogs, ContinueChecksInOrderWithMessageFocusAndCorrections) {
  struct Case {
    const char* what;
    // Spoils the complete entries before the check.
    std::function<void(TWCRIBSubmitEntries&)> change;
    const char* message;
    TWCRIBField focus;
    // The check may correct the entries it is given, so the reason index and the location count
    // are compared after the call too.
    int reasonAfter;
    const char* locationsAfter;
  };
  // Some cases hold two mistakes to show which check comes first. "no user" also clears the
  // password, yet the user message wins. "no password" also clears the locations, which stay empty
  // because the check stops before it would correct them to "1". In "reason only is enough" the
  // missing business type is what gets reported, which proves that a reason without a tax ID was
  // accepted; its index 2 is left alone.
  const Case cases[] = {
      {"no user", [](auto& e) { e.UserID.clear(); e.Password.clear(); }, "Please provide a User ID",
       TWCRIBField::UserID, 0, "2"},
      {"no password", [](auto& e) { e.Password.clear(); e.Locations.clear(); }, "Please provide a Password",
       TWCRIBField::Password, 0, ""},
      {"tax id and reason", [](auto& e) { e.TaxReasonIndex = 1; },
       "Since you've provided a Tax ID, the field describing the Reason a Tax ID was not provided must be blank",
       TWCRIBField::TaxReason, 0, "2"},
      {"neither", [](auto& e) { e.TaxID.clear(); }, "You must either provide the Tax ID or the Reason why there is none",
       TWCRIBField::TaxID, 0, "2"},
      {"reason only is enough", [](auto& e) { e.TaxID.clear(); e.TaxReasonIndex = 2; e.BusinessType.clear(); },
       "Please Provide a Business Type", TWCRIBField::BusinessType, 2, "2"},
      {"empty count", [](auto& e) { e.Locations.clear(); }, "There must be at least One location",
       TWCRIBField::Locations, 0, "1"},
      {"zero", [](auto& e) { e.Locations = QStringLiteral("0"); }, "There must be at least One location",
       TWCRIBField::Locations, 0, "1"},
      {"not a number", [](auto& e) { e.Locations = QStringLiteral("x"); }, "There must be at least One location",
       TWCRIBField::Locations, 0, "1"},
      {"no business type", [](auto& e) { e.BusinessType.clear(); }, "Please Provide a Business Type",
       TWCRIBField::BusinessType, 0, "2"},
      {"all present", [](auto&) {}, "", TWCRIBField::None, 0, "2"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, since both the change and the check write to it.
    TWCRIBSubmitEntries entries = Complete();
    c.change(entries);
    const TWCRIBCheckResult result = CheckWCRIBSubmit(entries);
    EXPECT_EQ(result.Message, QString::fromLatin1(c.message)) << c.what;
    EXPECT_EQ(result.Focus, c.focus) << c.what;
    EXPECT_EQ(entries.TaxReasonIndex, c.reasonAfter) << c.what;
    EXPECT_EQ(entries.Locations, QString::fromLatin1(c.locationsAfter)) << c.what;
  }
}

TEST(WcribDialogs, ContinueOnTheFormShowsTheMessageFocusesAndCorrects) {
  KIT_REQUIRE_WIDGETS();
  RecordingInteraction interaction;
  QString user = QStringLiteral("agent7"), password = QStringLiteral("pw"), taxID = QStringLiteral("123456789"),
          reason = QStringLiteral("Applied For"), type = QStringLiteral("Trust");
  // Zero is passed in on purpose: the form shows it as "0", which the second click on Continue
  // must refuse.
  int locations = 0;
  ModalScript script;
  // Three clicks on Continue follow. The first clears the reason, the second turns "0" locations
  // into "1", and the third finds nothing wrong and closes the form. Each refusal leaves the form
  // open with its correction in place, so the next click gets one check further.
  script.answer(kSubmit, [](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("MAWCRIB Application Prefill"));
    EXPECT_EQ(ModalScript::child<QLineEdit>(d, QStringLiteral("txtPassword"))->echoMode(), QLineEdit::Password);
    EXPECT_EQ(ModalScript::child<QLineEdit>(d, QStringLiteral("txtTaxID"))->placeholderText(), QStringLiteral("No dashes"));
    auto* reasonList = ModalScript::child<QComboBox>(d, QStringLiteral("lstTaxReason"));
    EXPECT_EQ(reasonList->currentText(), QStringLiteral("Applied For"));
    EXPECT_EQ(ModalScript::child<QLineEdit>(d, QStringLiteral("txtLocations"))->text(), QStringLiteral("0"));
    ModalScript::clickButton(d, QStringLiteral("btnLookupQ"));  // a nine-digit tax ID with a reason
    EXPECT_EQ(reasonList->currentIndex(), 0);
    // QWidget::focusWidget gives the child that last received focus within the dialog, so this
    // holds even if the window is not the active one.
    EXPECT_EQ(d.focusWidget(), reasonList);
    ModalScript::clickButton(d, QStringLiteral("btnLookupQ"));  // "0" locations
    EXPECT_EQ(ModalScript::child<QLineEdit>(d, QStringLiteral("txtLocations"))->text(), QStringLiteral("1"));
    EXPECT_EQ(d.focusWidget(), ModalScript::child<QWidget>(d, QStringLiteral("txtLocations")));
    EXPECT_TRUE(d.isVisible());
    ModalScript::setText(d, QStringLiteral("txtUserID"), QStringLiteral("agent8"));
    ModalScript::clickButton(d, QStringLiteral("btnLookupQ"));
  });
  EXPECT_TRUE(ShowWCRIBSubmit(user, password, taxID, reason, locations, type));
  EXPECT_EQ(interaction.texts(),
            QStringList({QStringLiteral("Since you've provided a Tax ID, the field describing the Reason a Tax ID was "
                                        "not provided must be blank"),
                         QStringLiteral("There must be at least One location")}));
  EXPECT_EQ(interaction.messages[0].type, TMsgDlgType::mtInformation);
  // The results carry both the user's edit (agent8) and the form's own corrections: the reason
  // comes back empty because its list went to index 0, and the locations below come back as 1.
  EXPECT_EQ(QStringList({user, password, taxID, reason, type}),
            QStringList({QStringLiteral("agent8"), QStringLiteral("pw"), QStringLiteral("123456789"), QString(),
                         QStringLiteral("Trust")}));
  EXPECT_EQ(locations, 1);
}

TEST(WcribDialogs, CancelLeavesTheArguments) {
  KIT_REQUIRE_WIDGETS();
  QString user = QStringLiteral("u"), password = QStringLiteral("p"), taxID, reason = QStringLiteral("Applied For"),
          type = QStringLiteral("LLC");
  int locations = 3;
  ModalScript script;
  // Both edits are valid values, so only the cancel can explain why the arguments keep "u" and 3.
  script.answer(kSubmit, [](QDialog& d) {
    ModalScript::setText(d, QStringLiteral("txtUserID"), QStringLiteral("changed"));
    ModalScript::setText(d, QStringLiteral("txtLocations"), QStringLiteral("9"));
    ModalScript::clickButton(d, QStringLiteral("btnCancelQ"));
  });
  EXPECT_FALSE(ShowWCRIBSubmit(user, password, taxID, reason, locations, type));
  EXPECT_EQ(QStringList({user, password, taxID, reason, type}),
            QStringList({QStringLiteral("u"), QStringLiteral("p"), QString(), QStringLiteral("Applied For"),
                         QStringLiteral("LLC")}));
  EXPECT_EQ(locations, 3);
}

TEST(WcribDialogs, FeedbackLinkMailsTheSupportAddressOrShowsWhyNot) {
  KIT_REQUIRE_WIDGETS();
  WebIni ini(QStringLiteral("SupportEmail=help@dalvenor.example\r\n"));
  RecordingInteraction interaction;
  QStringList sent;
  TEmailSender previous = SetEmailSender([&](const QString& to, const QString& second, const QString& subject,
                                             const QString& fourth, const QString& pdf, const QString& body) {
    sent << to << second << subject << fourth << pdf << body;
    return true;
  });
  TfrmWCRIBSubmit form;
  auto* label = form.findChild<QLabel*>(QStringLiteral("Label12"));
  ASSERT_TRUE(label);
  // Emitting the label's signal stands in for a click on the link. The handler runs before emit
  // returns, so the result can be checked at once.
  emit label->linkActivated(QStringLiteral("feedback"));
  EXPECT_EQ(sent, QStringList({QStringLiteral("help@dalvenor.example"), QString(),
                               QStringLiteral("Feedback on MA Tessaron website integration"), QString(), QString(),
                               QString()}));
  // The plug-in itself, which is not beside the test program: its error shows and stays in
  // the handler.
  SetEmailSender(nullptr);
  emit label->linkActivated(QStringLiteral("feedback"));
  // A single message in total: the first link, whose sender returned true, showed nothing.
  EXPECT_EQ(interaction.texts(),
            QStringList({QStringLiteral("Attempt to access TVK Send Email library when plugin not available")}));
  SetEmailSender(std::move(previous));
}

TEST(WcribDialogs, CompletionResultsCloseFlagAndOneLoggedPage) {
  KIT_REQUIRE_WIDGETS();
  WebIni ini(QStringLiteral("BureauServer=http://127.0.0.1:9/\r\n"));
  RecordingOpener opener;
  RecordingPageLogger logger;
  RecordingInteraction interaction;
  struct Case {
    const char* what;
    std::function<void(QDialog&)> answer;
    // False only when the internal browser is chosen; closing the window counts the same as
    // choosing the default browser.
    bool closeFlag;
  };
  const Case cases[] = {
      {"internal browser", [](QDialog& d) { ModalScript::clickButton(d, QStringLiteral("btnInternalBrowser")); }, false},
      {"default browser", [](QDialog& d) { ModalScript::clickButton(d, QStringLiteral("btnDefaultBrowser")); }, true},
      {"window button", [](QDialog& d) { d.close(); }, true},
  };
  for (const Case& c : cases) {
    ModalScript script;
    script.answer(kComplete, [&](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), QStringLiteral("WCRIB Prefill Complete"));
      QApplication::setActiveWindow(nullptr);  // activated again: logged once all the same
      QApplication::setActiveWindow(&d);
      c.answer(d);
    });
    // Starts as the opposite of the expected value, so the comparison proves that the dialog wrote
    // the flag.
    bool closeFlag = !c.closeFlag;
    ShowWCRIBComplete(closeFlag, QStringLiteral("Smith & Sons"));
    EXPECT_EQ(closeFlag, c.closeFlag) << c.what;
  }
  // Three runs give three pages, one for each dialog, although every dialog was activated more
  // than once.
  EXPECT_EQ(logger.pages, QStringList(3, QStringLiteral("GeneralDiagnostic.htm?topic=WCSubmit&user=Smith%20%26%20Sons")));
  // Only the default browser run opens an address. The setting ends in a slash, and the joined
  // address still has a single one before "mass".
  EXPECT_EQ(opener.opened, QStringList({QStringLiteral("http://127.0.0.1:9/mass/Products/Membership/login.aspx")}));
  EXPECT_TRUE(interaction.texts().isEmpty());
}

TEST(WcribDialogs, DefaultBrowserWithoutADesktopOpenerGivesTheAddress) {
  KIT_REQUIRE_WIDGETS();
  WebIni ini(QStringLiteral("BureauServer=http://127.0.0.1:9/\r\n"));
  NoDesktopOpener noOpener;
  RecordingPageLogger logger;
  RecordingInteraction interaction;
  ModalScript script;
  script.click(kComplete, QStringLiteral("btnDefaultBrowser"));
  bool closeFlag = false;
  ShowWCRIBComplete(closeFlag, QStringLiteral("Smith & Sons"));
  // The flag is set even though nothing could be opened; the message hands the user the full
  // address instead.
  EXPECT_TRUE(closeFlag);
  EXPECT_EQ(interaction.texts(),
            QStringList{QStringLiteral("Unable to open http://127.0.0.1:9/mass/Products/Membership/login.aspx: no program "
                                       "is set to open web addresses on this computer. Open the address in a web "
                                       "browser by hand.")});
}

TEST(WcribDialogs, DefaultBrowserWithoutBureauServerOpensNothing) {
  KIT_REQUIRE_WIDGETS();
  // Braces are needed here: with parentheses, WebIni ini(QString()) would declare a function and
  // no INI file would be set up. The file then holds just the section header, so BureauServer
  // reads as empty.
  WebIni ini{QString()};
  RecordingOpener opener;
  RecordingPageLogger logger;
  RecordingInteraction interaction;
  ModalScript script;
  script.click(kComplete, QStringLiteral("btnDefaultBrowser"));
  bool closeFlag = false;
  ShowWCRIBComplete(closeFlag, QStringLiteral("Smith & Sons"));
  EXPECT_TRUE(closeFlag);
  EXPECT_TRUE(opener.opened.isEmpty());
  // Stops the test here when the count is wrong, since the lines below index the first message.
  ASSERT_EQ(interaction.messages.size(), 1u);
  // The file where it is to be set, as the program shows paths.
  EXPECT_EQ(interaction.messages[0].text, QStringLiteral("The setting \"BureauServer\" of section \"Web\" in ") +
                                              platform::shownPath(ini.path()) + QStringLiteral(" is empty."));
  EXPECT_EQ(interaction.messages[0].type, TMsgDlgType::mtError);
}

}  // namespace
