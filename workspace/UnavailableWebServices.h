#pragma once
// The web services of a program built without the macro browser, the bureau dialogs and
// the e-mail plug-in: no page is loaded, and whatever the agent asks for is answered
// with a message and ends as if cancelled.
#include "workspace/WebServices.h"

inline const QString kFunctionNotAvailable = QStringLiteral("This function is not available in this version of the program.");

class TUnavailableWebServices final : public IWebServices {
 public:
  void LogWebPage(QObject*, const QString&) override {}
  // Shows the message; the script never runs and dataOut stays as it was.
  void RunMacroBrowser(const TMacroBrowserRun& run, QStringList& dataOut) override;
  // Shows the message; false (nothing sent).
  bool SendEmail(const QString& recipient, const QString& second, const QString& subject, const QString& fourth,
                 const QString& attachmentFile, const QString& messageFile) override;
  // The message: the submission stops before anything changes.
  QString BureauSubmissionRefusal() override { return kFunctionNotAvailable; }
  // Shows the message; false (as if cancelled), the entries unchanged.
  bool ShowWCRIBSubmit(TWCRIBEntries& entries) override;
  // Shows the message; true (the browser may close).
  bool ShowWCRIBComplete(TAppInfo* appInfo) override;
};
