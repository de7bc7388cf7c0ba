/*
 * Passes the quote windows' web requests on to the program's own browser, dialog, logging and
 * e-mail functions. Most methods repeat the name of the function they call, and the leading "::"
 * is what reaches that function instead of the method itself. The class keeps no state, so results
 * travel back only through return values and the reference arguments.
 */
#include "app/web/ProgramWebServices.h"

#include "rating/TessaronAppInfo.h"
#include "web/bureau/TVKBrowserLogger.h"
#include "web/bureau/TvkEmailIntf.h"
#include "web/bureau/frmWCRIBComplete.h"
#include "web/bureau/frmWCRIBSubmit.h"
#include "web/webmacro/WebSettings.h"
#include "web/webmacro/ui/MacroBrowser.h"
#include "web/webmacro/ui/MacroBrowserSeams.h"

namespace {
// The byte the macro browser passes on unused; the quote window has always given 2.
constexpr quint8 kUnusedOption = 2;
}  // namespace

void TProgramWebServices::LogWebPage(QObject* owner, const QString& pageName) { ::LogWebPage(owner, pageName); }

void TProgramWebServices::RunMacroBrowser(const TMacroBrowserRun& run, QStringList& dataOut) {
  // The run is const and stays as the caller made it; the browser gets this copy of its input
  // list.
  QStringList dataIn = run.DataIn;
  const TMacroCallback callback = run.Callback;
  TMacroBrowserCallback onCallback;
  if (callback) {
    // The callback is captured by value, so the lambda does not depend on the run's lifetime.
    // Without a callback, onCallback stays empty.
    onCallback = [callback](TMacro&, const QString& identifier, QStringList* requestIn, QStringList* reply) {
      // A request may come without one of the lists; the host always gets two.
      QStringList noIn, noOut;
      callback(identifier, requestIn ? *requestIn : noIn, reply ? *reply : noOut);
    };
  }
  ::RunMacroBrowser(run.ScriptsFolder, run.ScriptID, dataIn, dataOut, run.ScriptKind, onCallback, run.StartStep,
                    run.Caption, kUnusedOption, run.ShowScriptChooser, run.AutoPlay, run.CloseWhenFinished,
                    run.AskToClose, run.FollowNewWindow, run.HandleBackspace);
}

bool TProgramWebServices::SendEmail(const QString& recipient, const QString& second, const QString& subject,
                                    const QString& fourth, const QString& attachmentFile, const QString& messageFile) {
  return ::SendEmail(recipient, second, subject, fourth, attachmentFile, messageFile);
}

QString TProgramWebServices::BureauSubmissionRefusal() {
  // Either server is enough: the refusal text is built only when both are empty, and an empty
  // result means the submission may go on.
  if (!MacroBrowserBureauServer().isEmpty() || !ProgramWebSettings().BureauServer.isEmpty()) return QString();
  return EmptyServerSettingMessage(QStringLiteral("BureauServer"));
}

// The dialog writes the entries back only when the agent continues.
bool TProgramWebServices::ShowWCRIBSubmit(TWCRIBEntries& entries) {
  return ::ShowWCRIBSubmit(entries.UserID, entries.Password, entries.TaxID, entries.NoTaxIDReason,
                           entries.LocationCount, entries.BusinessType);
}

bool TProgramWebServices::ShowWCRIBComplete(TAppInfo* appInfo) {
  // Stays false unless the dialog sets it.
  bool closeFlag = false;
  ::ShowWCRIBComplete(closeFlag, AgencyNameOf(appInfo));
  return closeFlag;
}

QString AgencyNameOf(TAppInfo* appInfo) {
  // The cast gives null for a null pointer as well as for another kind of application information,
  // so both end in an empty name.
  auto* info = dynamic_cast<TTessaronAppInfo*>(appInfo);
  return info && info->AgencyProfile ? info->AgencyProfile->GetName() : QString();
}
