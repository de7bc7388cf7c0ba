#pragma once
// What the quote windows use of the XML documents and web automation: the hidden page
// logger, the macro browser that runs a web script, the bureau-submission dialogs and the
// e-mail plug-in. The windows see them only through this interface. The program installs
// the real ones from app/ (so web/ never depends on the workspace); tools that show no
// web page use TUnavailableWebServices, and tests a recording one.
#include <QString>
#include <QStringList>
#include <functional>

class QObject;
class TAppInfo;

// A script's request to its host: the request word, the run's data-in list and its
// data-out list (both name=value lines, both may be written). When the callback sets
// "CLOSE_UI" to "1" in the data-out list the browser closes at the end of the run.
// Called from the browser's event loop: it must not let an exception out.
using TMacroCallback = std::function<void(const QString& request, QStringList& dataIn, QStringList& dataOut)>;

// One run of the macro browser.
struct TMacroBrowserRun {
  QString ScriptsFolder;  // the catalogue and the scripts (the data folder's "Scripts/")
  QString ScriptID;       // the catalogue entry to select, e.g. "MA_WCRIB"
  QStringList DataIn;     // name=value lines handed to the script
  qint32 ScriptKind = 0;  // the catalogue's script type to list; 0 lists every script
  int StartStep = 0;
  QString Caption;        // the window caption when not empty
  bool ShowScriptChooser = false;
  bool AutoPlay = true;  // the script starts as soon as the window shows
  bool CloseWhenFinished = false;
  bool AskToClose = false;
  bool FollowNewWindow = false;
  bool HandleBackspace = true;
  TMacroCallback Callback;
};

// The entries of the bureau-submission dialog, kept by the quote window between
// submissions.
struct TWCRIBEntries {
  QString UserID;
  QString Password;
  QString TaxID;
  QString NoTaxIDReason;
  qint32 LocationCount = 1;
  QString BusinessType;

  bool operator==(const TWCRIBEntries&) const = default;
};

class IWebServices {
 public:
  virtual ~IWebServices() = default;

  // Loads the page once in a hidden browser owned by owner (a relative name lies under
  // the maker's maintenance web application) and drops the browser 2 s after the page
  // completed. Nothing is shown or reported.
  virtual void LogWebPage(QObject* owner, const QString& pageName) = 0;
  // Opens the modal, maximised macro browser on the script and runs it, passing each
  // request the host must answer to run.Callback; returns when the window closes, with
  // the script's variables in dataOut.
  virtual void RunMacroBrowser(const TMacroBrowserRun& run, QStringList& dataOut) = 0;
  // Sends one message through the e-mail plug-in: recipient (empty: the agent chooses),
  // two texts the plug-in takes as they are, the subject, the attachment and the file
  // that holds the message text. True when the plug-in sent it; a send that did not go
  // has been shown to the agent with its reason.
  virtual bool SendEmail(const QString& recipient, const QString& second, const QString& subject,
                         const QString& fourth, const QString& attachmentFile, const QString& messageFile) = 0;
  // Why the bureau submission cannot run with the program's settings (the message names
  // the INI file and the key), or empty when it can (services without settings of their
  // own). The submission asks first, before it offers any date or opens any window.
  virtual QString BureauSubmissionRefusal() { return QString(); }
  // The modal bureau-submission dialog filled with the entries; true on OK, with the
  // entries replaced by what the agent left; false leaves them unchanged.
  virtual bool ShowWCRIBSubmit(TWCRIBEntries& entries) = 0;
  // The modal after-submission dialog (it offers the bureau's member login page; the
  // application information gives the agency it logs); true when the macro browser should
  // close, i.e. the dialog closed with anything but OK.
  virtual bool ShowWCRIBComplete(TAppInfo* appInfo) = 0;
};
