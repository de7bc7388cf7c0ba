#pragma once
// The program's web services: the macro browser, the bureau-submission dialogs, the hidden
// page logger and the e-mail plug-in, joined to the quote windows' interface here so that
// web/ never depends on the workspace.
#include "workspace/WebServices.h"

class TProgramWebServices final : public IWebServices {
 public:
  void LogWebPage(QObject* owner, const QString& pageName) override;
  void RunMacroBrowser(const TMacroBrowserRun& run, QStringList& dataOut) override;
  bool SendEmail(const QString& recipient, const QString& second, const QString& subject, const QString& fourth,
                 const QString& attachmentFile, const QString& messageFile) override;
  // An empty "BureauServer" of section "Web" (unless the macro browser was given a server).
  QString BureauSubmissionRefusal() override;
  bool ShowWCRIBSubmit(TWCRIBEntries& entries) override;
  bool ShowWCRIBComplete(TAppInfo* appInfo) override;
};

// The agency's name of the application information's agency profile ("" when it has none).
QString AgencyNameOf(TAppInfo* appInfo);
