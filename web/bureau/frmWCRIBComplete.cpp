/*
 * Offers two ways on from a finished pre-fill and reports the choice through the modal result: one
 * button just closes the dialog with its code, the other deals with the default browser first. The
 * first showing sends a page name built from the agency name through a replaceable logger that all
 * these dialogs share. ShowWCRIBComplete runs the dialog and reduces its result to the caller's
 * close flag.
 */
#include "web/bureau/frmWCRIBComplete.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "foundation/EventGuard.h"
#include "controls/ModalRunner.h"
#include "foundation/MessageBoxes.h"
#include "foundation/Shell.h"
#include "web/bureau/TVKBrowserLogger.h"
#include "web/webmacro/WebSettings.h"

namespace {

// Returned by reference so that SetPageLogger can replace the one shared logger, which is made at
// first use.
TPageLogger& PageLogger() {
  static TPageLogger logger = LogWebPage;
  return logger;
}

const char kBureauLoginPath[] = "/mass/Products/Membership/login.aspx";

}  // namespace

TPageLogger SetPageLogger(TPageLogger logger) {
  // The move leaves the shared logger in an unspecified state, so the next line must assign it in
  // either case.
  TPageLogger previous = std::move(PageLogger());
  PageLogger() = logger ? std::move(logger) : TPageLogger(LogWebPage);
  return previous;
}

TfrmWCRIBComplete::TfrmWCRIBComplete(const QString& agencyName, QWidget* parent)
    : QDialog(parent), agencyName_(agencyName) {
  setObjectName(QStringLiteral("frmWCRIBComplete"));
  setWindowTitle(QStringLiteral("WCRIB Prefill Complete"));
  auto* layout = new QVBoxLayout(this);
  auto* prefilled = new QLabel(QStringLiteral("Your quote information has been pre-filled in the WCRIB Application. "
                                         "Please review it and complete the Application in the WCRIB website."),
                          this);
  prefilled->setWordWrap(true);
  layout->addWidget(prefilled);
  layout->addWidget(new QLabel(QStringLiteral("These fields were set to default values:"), this));
  auto* defaults = new QGridLayout;
  // The loop below counts to 4 by itself, so a row added here needs that bound raised as well.
  const char* rows[][2] = {{"Section 1 : Location of Records", "Same as Mailing Location'"},
                           {"Section 9 : Title of Applicant", "Owner"},
                           {"Section 6/7 : Premium Financed", "Yes"},
                           {"Section 8 : Signature", "Set to Owner's First/Last Name"}};
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 2; ++column)
      defaults->addWidget(new QLabel(QString::fromLatin1(rows[row][column]), this), row, column);
  layout->addLayout(defaults);
  layout->addWidget(new QLabel(QStringLiteral(" Next Step - View the Application in the WCRIB website"), this));
  auto* choices = new QGridLayout;
  choices->addWidget(new QLabel(QStringLiteral("Option 1 -  Use Dalvenor internal Web Browser (minor limitations)"), this),
                     0, 0);
  auto* internal = new QPushButton(QStringLiteral("Dalvenor Browser"), this);
  internal->setObjectName(QStringLiteral("btnInternalBrowser"));
  choices->addWidget(internal, 0, 1);
  choices->addWidget(new QLabel(QStringLiteral("Option 2 -"), this), 1, 0);
  choices->addWidget(
      new QLabel(QStringLiteral("Use your default Web Browser (requires you to login to the WCRIB website again)"), this),
      2, 0);
  auto* external = new QPushButton(QStringLiteral("Default Browser"), this);
  external->setObjectName(QStringLiteral("btnDefaultBrowser"));
  choices->addWidget(external, 2, 1);
  layout->addLayout(choices);
  connect(internal, &QPushButton::clicked, this, [this] { done(mrInternalBrowser); });
  connect(external, &QPushButton::clicked, this, [this] { GuardEvent([&] { btnDefaultBrowserClick(); }); });
}

QString TfrmWCRIBComplete::LogPageName(const QString& agencyName) {
  // Encoding keeps the name inside the user parameter: "A & B" becomes "A%20%26%20B", where a bare
  // "&" would begin another parameter.
  return QStringLiteral("GeneralDiagnostic.htm?topic=WCSubmit&user=") +
         QString::fromLatin1(QUrl::toPercentEncoding(agencyName));
}

// Logged when first shown, not at each activation.
void TfrmWCRIBComplete::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (logged_) return;
  // Set before the logger is called, so a logger that raises is not tried again at the next
  // showing.
  logged_ = true;
  GuardEvent([&] { PageLogger()(this, LogPageName(agencyName_)); });
}

void TfrmWCRIBComplete::btnDefaultBrowserClick() {
  const QString server = ProgramWebSettings().BureauServer;
  if (server.isEmpty())
    ShowError(EmptyServerSettingMessage(QStringLiteral("BureauServer")));
  else
    ShellOpenOrReport(ServerAddress(server, QLatin1String(kBureauLoginPath)));
  // Both branches come here, so the dialog closes with this result after the error box too.
  done(mrDefaultBrowser);
}

void ShowWCRIBComplete(bool& closeFlag, const QString& agencyName) {
  TfrmWCRIBComplete form(agencyName);
  // Closing the window gives 0 (Rejected) and the default browser gives 2, and both set the flag;
  // the internal browser's 1 clears it.
  closeFlag = kit::RunModal(form) != TfrmWCRIBComplete::mrInternalBrowser;
}
