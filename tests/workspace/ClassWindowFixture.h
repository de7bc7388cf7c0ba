#pragma once
// A quote of the demonstration rate book (Massachusetts, plan 1, dated 08/01/2026) in a
// program folder of the test's own, with the messages recorded and the dialogs answered
// by the modal script.
#include <gtest/gtest.h>

#include <memory>

#include "../controls/WidgetTestApp.h"
#include "ModalScript.h"
#include "QStringPrinter.h"
#include "RecordingInteraction.h"
#include "WorkspaceFolder.h"
#include "foundation/DateTime.h"
#include "rating/QuoteRunner.h"
#include "rating/TessaronQuote.h"

class ClassWindowFixture : public ::testing::Test, WithWidgetTestApp {
 protected:
  void SetUp() override { open(QStringLiteral("MA")); }
  void TearDown() override { session.reset(); }

  void open(const QString& state) {
    session.reset();
    TQuoteRequest request;
    request.DataFolder = folder.dataFolder();
    request.State = state;
    request.PlanID = 1;
    request.EffectiveDate = EncodeDate(2026, 8, 1);
    session = std::make_unique<TQuoteSession>(request);
  }
  TTessaronQuote& quote() const { return session->Quote(); }
  TTessaronClass& available(const QString& code) const {
    TTessaronClass* item = quote().FindAvailableClass(code, QString());
    EXPECT_NE(item, nullptr) << code.toStdString();
    return *item;
  }

  RecordingInteraction interaction;
  ModalScript modals;
  WorkspaceFolder folder;
  std::unique_ptr<TQuoteSession> session;
};
