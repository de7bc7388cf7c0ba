// The quote's form window over TfrmAcord: finding, setting and reading back fields.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>

#include "TempFolder.h"
#include "output/forms/AcordWindow.h"
#include "output/forms/FormViewer.h"
#include "workspace/ui/AcordFormFactory.h"
#include "workspace/ui/AcordWindowServices.h"

// Drives an ACORD 130 form through the interface that quote code uses, and checks the effect in
// the window behind it and in the file it writes. FindField selects the field that the following
// SetFieldValue and SetFieldReadOnly act on, so a lookup has to come before its writes.
TEST(AcordFormFactory, TheQuotesCallsReachTheWindow) {
  // Static because QApplication keeps references to argc and argv while it lives, and the one made
  // here is not deleted at the end of the test.
  static int argc = 1;
  static char name[] = "workspace_tests";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) new QApplication(argc, argv);
  TempFolder folder;
  qputenv("KELVOR_WINDOWS_DIR", folder.path().toLocal8Bit());
  TAcordWindowServices windows;
  ASSERT_NE(windows.Services().Options, nullptr);
  EXPECT_EQ(windows.Services().Finance, nullptr);
  std::unique_ptr<IAcordForm> form = windows.Services().Forms->CreateAcordForm(QStringLiteral("Workers Compensation Acord"));
  auto& adapter = static_cast<TAcordFormAdapter&>(*form);
  EXPECT_EQ(adapter.Window().windowTitle(), QStringLiteral("Workers Compensation Acord"));
  form->LoadForm(QStringLiteral(KELVOR_BINARY_DIR "/program/ACORD/"), QStringLiteral("acord130"));
  EXPECT_FALSE(form->FindField(QStringLiteral("NoSuchField")));
  // A write after a failed lookup has to be harmless: the same form goes on to find and fill other
  // fields.
  form->SetFieldValue(QStringLiteral("ignored"));
  // Names match without regard to case: g8 finds the field that is saved as G8.
  ASSERT_TRUE(form->FindField(QStringLiteral("g8")));
  form->SetFieldValue(QStringLiteral("Harbor Tool & Die Co."));
  form->SetFieldReadOnly(true);
  ASSERT_TRUE(form->FindField(QStringLiteral("Subsid")));
  form->SetFieldValue(QStringLiteral("yes"));
  EXPECT_TRUE(adapter.Window().Viewer().FindField(QStringLiteral("G8"))->IsReadOnly());
  form->SetMagnification(130);
  EXPECT_EQ(form->GetMagnification(), 130);
  form->GetFieldValues(folder.file(QStringLiteral("out.dat")));
  QFile file(folder.file(QStringLiteral("out.dat")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.contains("\nG8=Harbor Tool & Die Co.\n"));
  EXPECT_TRUE(bytes.contains("\nSubsid=X\n"));
  EXPECT_FALSE(form->Printed());
  qunsetenv("KELVOR_WINDOWS_DIR");
}
