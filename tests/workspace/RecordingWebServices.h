#pragma once
// Web services for tests: every call is kept, the dialogs answer from a script, and a
// macro run replays the script's requests through the caller's callback.
#include <QPointer>
#include <optional>
#include <vector>

#include "workspace/WebServices.h"

class RecordingWebServices final : public IWebServices {
 public:
  // A request the script makes: the variables it sets in its data-out list first, then
  // the request word handed to the callback.
  struct Request {
    QString word;
    QStringList sets;  // name=value
  };
  // Both lists as the callback left them.
  struct Answer {
    QString word;
    QStringList dataIn;
    QStringList dataOut;
  };
  struct Email {
    QString recipient, second, subject, fourth, attachment, messageFile;
  };

  void LogWebPage(QObject*, const QString& pageName) override { pages << pageName; }

  void RunMacroBrowser(const TMacroBrowserRun& run, QStringList& dataOut) override {
    runs.push_back(run);
    QStringList dataIn = run.DataIn;
    for (const Request& r : script) {
      for (const QString& entry : r.sets) SetValue(dataOut, entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
      if (run.Callback) run.Callback(r.word, dataIn, dataOut);
      answers.push_back({r.word, dataIn, dataOut});
    }
  }

  bool SendEmail(const QString& recipient, const QString& second, const QString& subject, const QString& fourth,
                 const QString& attachmentFile, const QString& messageFile) override {
    emails.push_back({recipient, second, subject, fourth, attachmentFile, messageFile});
    return emailSent;
  }

  QString BureauSubmissionRefusal() override { return bureauRefusal; }

  bool ShowWCRIBSubmit(TWCRIBEntries& entries) override {
    submitShown.push_back(entries);
    if (!submitEntries) return false;
    entries = *submitEntries;
    return true;
  }

  bool ShowWCRIBComplete(TAppInfo*) override {
    ++completeShown;
    return completeCloses;
  }

  // The value of a name=value list (empty when the name is missing).
  static QString ValueOf(const QStringList& list, const QString& name) {
    const QString prefix = name + QLatin1Char('=');
    for (const QString& line : list)
      if (line.startsWith(prefix, Qt::CaseInsensitive)) return line.mid(prefix.size());
    return QString();
  }
  static void SetValue(QStringList& list, const QString& name, const QString& value) {
    const QString prefix = name + QLatin1Char('=');
    for (QString& line : list)
      if (line.startsWith(prefix, Qt::CaseInsensitive)) {
        line = prefix + value;
        return;
      }
    list << prefix + value;
  }

  // The script and the dialogs' answers.
  std::vector<Request> script;
  std::optional<TWCRIBEntries> submitEntries;  // none: the agent cancels
  QString bureauRefusal;                        // the settings' refusal; empty: none
  bool completeCloses = true;
  bool emailSent = true;

  // What was asked.
  QStringList pages;
  std::vector<TMacroBrowserRun> runs;
  std::vector<Answer> answers;
  std::vector<Email> emails;
  std::vector<TWCRIBEntries> submitShown;
  int completeShown = 0;
};
