// The web services a program without the macro browser, bureau dialogs and e-mail plug-in
// answers with, and the recording one the window tests replay scripts through.
#include <gtest/gtest.h>

#include "RecordingInteraction.h"
#include "RecordingWebServices.h"
#include "workspace/UnavailableWebServices.h"

namespace {

// RecordingInteraction is declared before anything is called, so message boxes raised by the
// services are collected in interaction.messages. The calls below are checked both for what they
// return and for leaving the caller's data alone.
TEST(WebServices, WithoutThemEveryRequestIsAnsweredAsNotAvailableAndEndsAsCancelled) {
  RecordingInteraction interaction;
  TUnavailableWebServices services;
  services.LogWebPage(nullptr, QStringLiteral("NewQuoteDiagnostic.htm?lob=WC"));
  EXPECT_TRUE(interaction.messages.empty());  // no page, and nothing said

  // One field is filled and the whole value copied, so the comparison after the refused submit
  // proves the caller's entries were not changed.
  TWCRIBEntries entries;
  entries.UserID = QStringLiteral("agent");
  const TWCRIBEntries before = entries;
  EXPECT_FALSE(services.ShowWCRIBSubmit(entries));
  EXPECT_EQ(entries, before);
  EXPECT_FALSE(services.SendEmail(QString(), QString(), QStringLiteral("Estimated Workers Compensation Quotation"),
                                  QString(), QStringLiteral("quote.pdf"), QStringLiteral("wcemail.txt")));
  // The run gets a callback and a non-empty output list on purpose: a refused run must neither
  // call back nor clear or extend what the caller passed in.
  QStringList dataOut{QStringLiteral("A=1")};
  bool called = false;
  TMacroBrowserRun run;
  run.Callback = [&](const QString&, QStringList&, QStringList&) { called = true; };
  services.RunMacroBrowser(run, dataOut);
  EXPECT_FALSE(called);
  EXPECT_EQ(dataOut, QStringList{QStringLiteral("A=1")});
  // Unlike the submit and e-mail calls this one answers true, yet it adds its message just as they
  // do.
  EXPECT_TRUE(services.ShowWCRIBComplete(nullptr));

  // The four messages come from the submit, the e-mail, the macro run and the completion.
  // LogWebPage adds none, and a smaller count would let the loop pass without checking every
  // service.
  ASSERT_EQ(interaction.messages.size(), 4u);
  for (const auto& m : interaction.messages) {
    EXPECT_EQ(m.text, QStringLiteral("This function is not available in this version of the program."));
    EXPECT_EQ(m.type, TMsgDlgType::mtInformation);
  }
}

TEST(WebServices, ARecordedRunReplaysTheScriptThroughTheCallback) {
  RecordingWebServices services;
  // Each step pairs a word with the entries that dataOut must hold when the callback receives that
  // word.
  services.script = {{QStringLiteral("TESSARON_GET_CLASS_COUNT"), {}},
                     {QStringLiteral("TESSARON_GET_CLASS"), {QStringLiteral("WC_CLASS_INDEX=2")}}};
  TMacroBrowserRun run;
  run.ScriptID = QStringLiteral("MA_WCRIB");
  run.DataIn = {QStringLiteral("APPLICANT_NAME=Acme")};
  QStringList words;
  run.Callback = [&](const QString& word, QStringList& dataIn, QStringList& dataOut) {
    // The first step supplies no index, so it is noted as the word and a bare colon; the second is
    // noted as TESSARON_GET_CLASS:2.
    words << word + QLatin1Char(':') + RecordingWebServices::ValueOf(dataOut, QStringLiteral("WC_CLASS_INDEX"));
    RecordingWebServices::SetValue(dataIn, QStringLiteral("CLOSE_UI"), QStringLiteral("1"));
    RecordingWebServices::SetValue(dataOut, QStringLiteral("CLOSE_UI"), QStringLiteral("1"));
  };
  QStringList dataOut;
  services.RunMacroBrowser(run, dataOut);
  EXPECT_EQ(words, (QStringList{QStringLiteral("TESSARON_GET_CLASS_COUNT:"), QStringLiteral("TESSARON_GET_CLASS:2")}));
  ASSERT_EQ(services.answers.size(), 2u);
  EXPECT_EQ(services.answers[1].dataIn, (QStringList{QStringLiteral("APPLICANT_NAME=Acme"), QStringLiteral("CLOSE_UI=1")}));
  // CLOSE_UI is expected once and ahead of the index, although the callback sets it in both steps
  // and the index is already there the second time.
  EXPECT_EQ(dataOut, (QStringList{QStringLiteral("CLOSE_UI=1"), QStringLiteral("WC_CLASS_INDEX=2")}));
  ASSERT_EQ(services.runs.size(), 1u);
  EXPECT_EQ(services.runs[0].ScriptID, QStringLiteral("MA_WCRIB"));

  TWCRIBEntries entries;
  EXPECT_FALSE(services.ShowWCRIBSubmit(entries));  // cancelled
  services.submitEntries = TWCRIBEntries{QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("t"), QString(), 3,
                                         QStringLiteral("LLC")};
  EXPECT_TRUE(services.ShowWCRIBSubmit(entries));
  EXPECT_EQ(entries.LocationCount, 3);
  EXPECT_EQ(services.submitShown.size(), 2u);
}

}  // namespace
