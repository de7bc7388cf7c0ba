/*
 * Exercises saving and restoring a form's geometry, visibility and focused control through
 * TFormPlacement, on an ini file or on registry storage kept as files. The fixture points
 * KELVOR_HOME at a temporary folder and puts the old value back afterwards. A typical test writes
 * with showAndClose, inspects raw keys with stored and reopens a form with restoredGeometry. That
 * last helper also saves when its form is destroyed, so keys must be read before it runs if they
 * are to show what showAndClose left.
 */
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QLineEdit>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "FileBytes.h"
#include "TempFolder.h"
#include "WidgetTestApp.h"
#include "controls/AppUtils.h"
#include "controls/FormPlacement.h"
#include "controls/IniLink.h"
#include "controls/IniObject.h"

// The class name doubles as the ini section, so the literal section names in the tests depend on
// it. Q_OBJECT inside a .cpp is also why the file ends by including its own .moc.
class TfrmPrintType : public QWidget {
  Q_OBJECT

 public:
  bool mayClose = true;

 protected:
  void closeEvent(QCloseEvent* e) override {
    if (!mayClose) e->ignore();
  }
};

class FormPlacement : public ::testing::Test, WithWidgetTestApp {
 protected:
  // The old value is fetched in the initializer list, before the body overwrites the variable.
  FormPlacement() : savedHome(qgetenv("KELVOR_HOME")) { qputenv("KELVOR_HOME", dir.path().toLocal8Bit()); }
  ~FormPlacement() override {
    // A null array means the variable was not set, so it is removed instead of being left as an
    // empty string.
    if (savedHome.isNull())
      qunsetenv("KELVOR_HOME");
    else
      qputenv("KELVOR_HOME", savedHome);
  }

  QString iniName() const { return dir.file("forms.ini"); }

  // A form with a placement on iniName, shown at rect, moved and closed.
  void showAndClose(const QRect& moveTo, int version = 0, bool registry = false) {
    TfrmPrintType form;
    auto* placement = new TFormPlacement(&form);
    // For the registry the same property carries a key path in place of a file path.
    placement->SetIniFileName(registry ? QStringLiteral("Software\\Kelvor\\Test") : iniName());
    placement->SetUseRegistry(registry);
    placement->SetVersion(version);
    form.setGeometry(100, 100, 200, 150);
    form.show();
    // Moved only after show, because showing applies a stored placement and would override an
    // earlier rectangle.
    form.setGeometry(moveTo);
    QCoreApplication::processEvents();
    form.close();
  }

  QRect restoredGeometry(int version = 0) {
    TfrmPrintType form;
    auto* placement = new TFormPlacement(&form);
    placement->SetIniFileName(iniName());
    placement->SetVersion(version);
    // This rectangle is the marker for nothing restored: it comes back unchanged unless show
    // replaces it.
    form.setGeometry(100, 100, 200, 150);
    form.show();
    const QRect out = form.geometry();
    form.hide();
    return out;
  }

  // Gives "(none)" for an absent key, which keeps it apart from a key stored empty.
  QString stored(const QString& key) {
    return TIniObject::OpenIniFile(iniName())->ReadString("TfrmPrintType", key, "(none)");
  }

  TempFolder dir;
  QByteArray savedHome;
};

TEST_F(FormPlacement, DefaultSectionsNameTheFormAndTheControl) {
  TfrmPrintType form;
  QWidget list(&form);
  list.setObjectName("lstDocuments");
  QObject timer(&form);
  timer.setObjectName("tmrPoll");
  QObject loose;
  EXPECT_EQ(kit::GetDefaultSection(&form), "TfrmPrintType");
  EXPECT_EQ(kit::GetDefaultSection(&list), "TfrmPrintTypelstDocuments");
  // A child that is no widget gets a dot before its name, while a widget's name is appended
  // directly.
  EXPECT_EQ(kit::GetDefaultSection(&timer), "TfrmPrintType.tmrPoll");
  EXPECT_EQ(kit::GetDefaultSection(&loose), "");
  EXPECT_EQ(kit::GetDefaultSection(nullptr), "");
  EXPECT_TRUE(kit::GetDefaultIniName().endsWith(".INI"));
  EXPECT_TRUE(kit::GetDefaultIniRegKey().startsWith("Software\\"));
  // DefCompanyName is global, so it is cleared again below to keep the name out of later tests.
  kit::DefCompanyName = "Kelvor";
  EXPECT_TRUE(kit::GetDefaultIniRegKey().startsWith("Software\\Kelvor\\"));
  kit::DefCompanyName.clear();
}

TEST_F(FormPlacement, QuotedValuesRoundTripAndNullObjectsGiveDefaults) {
  for (const bool registry : {false, true}) {
    auto ini = registry ? TIniObject::OpenRegistry(TPlacementRegRoot::prCurrentUser, "Software\\Q")
                        : TIniObject::OpenIniFile(iniName());
    // Text wrapped in a pair of quotes is the hard case, since ini readers commonly strip such a
    // pair.
    const QStringList values = {"abc", "\"quoted\"", "'single'", "\"", "a \"b\" c", ""};
    for (int i = 0; i < values.size(); ++i) kit::IniWriteString(ini.get(), "S", QString::number(i), values[i]);
    ASSERT_TRUE(ini->Close());
    auto again = registry ? TIniObject::OpenRegistry(TPlacementRegRoot::prCurrentUser, "Software\\Q")
                          : TIniObject::OpenIniFile(iniName());
    // The default "-" tells a stored empty string from a missing key.
    for (int i = 0; i < values.size(); ++i)
      EXPECT_EQ(kit::IniReadString(again.get(), "S", QString::number(i), "-"), values[i]) << i;
  }
  EXPECT_TRUE(readText(dir.file("registry/HKEY_CURRENT_USER.ini")).contains("[Software\\Q\\S]"));
  EXPECT_EQ(kit::IniReadString(nullptr, "S", "0", "dflt"), "dflt");
  EXPECT_EQ(kit::IniReadInteger(nullptr, "S", "0", 7), 7);
  kit::IniWriteString(nullptr, "S", "0", "ignored");
}

TEST_F(FormPlacement, ShowCommandsMapToWindowStates) {
  // Equal to none of the three window states, so a command that falls through to the default
  // cannot pass for a mapped one.
  const int dflt = 99;
  const struct {
    int cmd;
    int state;
  } cases[] = {{1, Qt::WindowNoState}, {5, Qt::WindowNoState},   {9, Qt::WindowNoState},
               {2, Qt::WindowMinimized}, {6, Qt::WindowMinimized}, {7, Qt::WindowMinimized},
               {3, Qt::WindowMaximized}, {0, dflt},                {4, dflt},
               {8, dflt},                {10, dflt}};
  for (const auto& c : cases) EXPECT_EQ(kit::WindowStateOfShowCmd(c.cmd, dflt), c.state) << c.cmd;
}

TEST_F(FormPlacement, AClosedFormReopensWhereItWasLeft) {
  showAndClose(QRect(120, 90, 300, 200));
  const QScreen* screen = QGuiApplication::primaryScreen();
  EXPECT_EQ(stored("FormVersion"), "0");
  // Stored as left, top, right, bottom with the far edges exclusive: 120 + 300 = 420 and 90 + 200
  // = 290.
  EXPECT_EQ(stored("NormPos"), "120,90,420,290");
  EXPECT_EQ(stored(QStringLiteral("NormPos(%1x%2)").arg(screen->size().width()).arg(screen->size().height())),
            "120,90,420,290");
  EXPECT_EQ(stored("ShowCmd"), "1");
  EXPECT_EQ(stored("Visible"), "0");
  EXPECT_EQ(restoredGeometry(), QRect(120, 90, 300, 200));
  EXPECT_TRUE(readText(iniName()).contains("\r\n"));
}

TEST_F(FormPlacement, ADifferentResolutionOrAnOlderVersionRestoresNothing) {
  showAndClose(QRect(120, 90, 300, 200), 1);
  EXPECT_EQ(restoredGeometry(2), QRect(100, 100, 200, 150));  // stored version 1 < 2
  // Its save on the way out wrote the new version.
  EXPECT_EQ(stored("FormVersion"), "2");
  // The form kept its starting rectangle, and saving it replaced the old position: 100 + 200 = 300
  // and 100 + 150 = 250.
  EXPECT_EQ(stored("NormPos"), "100,100,300,250");

  showAndClose(QRect(120, 90, 300, 200));
  EXPECT_EQ(restoredGeometry(), QRect(120, 90, 300, 200));
  auto ini = TIniObject::OpenIniFile(iniName());
  // Written after a restore that succeeded, so the changed pixel density is the only reason for
  // the next one to be skipped.
  ini->WriteInteger("TfrmPrintType", "PixelsPerInch", 1234);
  ASSERT_TRUE(ini->Close());
  EXPECT_EQ(restoredGeometry(), QRect(100, 100, 200, 150));
}

TEST_F(FormPlacement, AWindowStoredOffTheScreenIsPulledBackOnIt) {
  auto ini = TIniObject::OpenIniFile(iniName());
  // Only the position is written; the absent version, density and ShowCmd keys do not stop the
  // restore. The size follows from 5300 - 5000 = 300 and 4200 - 4000 = 200.
  ini->WriteString("TfrmPrintType", "NormPos", "5000,4000,5300,4200");
  ASSERT_TRUE(ini->Close());
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const QRect r = restoredGeometry();
  EXPECT_EQ(r.size(), QSize(300, 200));
  EXPECT_TRUE(screen.contains(r)) << r.x() << "," << r.y();
}

TEST_F(FormPlacement, ARefusedCloseSavesNothingAndDestructionSavesOnce) {
  {
    TfrmPrintType form;
    form.mayClose = false;
    auto* placement = new TFormPlacement(&form);
    placement->SetIniFileName(iniName());
    form.show();
    form.close();
    EXPECT_EQ(stored("NormPos"), "(none)");
    // Moved after the refused close, so the position found later can only come from the save at
    // destruction.
    form.setGeometry(140, 100, 220, 160);
  }  // destroyed without closing: saved, as still visible
  EXPECT_EQ(stored("NormPos"), "140,100,360,260");
  EXPECT_EQ(stored("Visible"), "1");
}

TEST_F(FormPlacement, RegistryPlacementLandsInTheRootsFile) {
  showAndClose(QRect(120, 90, 300, 200), 0, true);
  const QString text = readText(dir.file("registry/HKEY_CURRENT_USER.ini"));
  EXPECT_TRUE(text.contains("[Software\\Kelvor\\Test\\TfrmPrintType]\r\n")) << text.toStdString();
  EXPECT_TRUE(text.contains("NormPos=120,90,420,290"));
}

TEST_F(FormPlacement, LinksSaveAndLoadInTheSameStorage) {
  int loads = 0;
  for (int round = 0; round < 2; ++round) {
    TfrmPrintType form;
    auto* placement = new TFormPlacement(&form);
    placement->SetIniFileName(iniName());
    placement->SetIniSection("Main");
    TIniLink link;
    link.SetPlacement(placement);
    EXPECT_EQ(link.RootSection(), "Main\\");
    link.OnSave = [&] { link.IniObject()->WriteString(link.RootSection() + "Mine", "Key", "v"); };
    link.OnLoad = [&] {
      if (link.IniObject()->ReadString(link.RootSection() + "Mine", "Key", "") == "v") ++loads;
    };
    form.show();
    form.close();
    EXPECT_EQ(link.IniObject(), nullptr);  // open only while saving or restoring
  }
  // The first round finds no key and then saves one; the second finds it, hence one load from two
  // rounds.
  EXPECT_EQ(loads, 1);
}

TEST_F(FormPlacement, TheActiveControlComesBackWhenAsked) {
  for (int round = 0; round < 2; ++round) {
    TfrmPrintType form;
    auto* first = new QLineEdit(&form);
    first->setObjectName("txtFirst");
    auto* second = new QLineEdit(&form);
    second->setObjectName("txtSecond");
    second->move(0, 40);
    auto* placement = new TFormPlacement(&form);
    placement->SetIniFileName(iniName());
    placement->SetOptions(fpPosition | fpActiveControl);
    form.show();
    form.activateWindow();
    QCoreApplication::processEvents();
    if (round == 0) {
      second->setFocus();
      // focusWidget answers for the form even when its window is not the active one, where
      // hasFocus would be false.
      EXPECT_EQ(form.focusWidget(), second);
      form.close();
      EXPECT_EQ(stored("ActiveControl"), "txtSecond");
      EXPECT_EQ(stored("ShowCmd"), "1");
    } else {
      EXPECT_EQ(form.focusWidget(), second);
    }
  }
}

TEST_F(FormPlacement, SizeLimitsAndPreventResize) {
  TfrmPrintType form;
  auto* placement = new TFormPlacement(&form);
  placement->SetActive(false);
  TWinMinMaxInfo info;
  info.MinTrackWidth = 150;
  info.MaxTrackHeight = 400;
  placement->SetMinMaxInfo(info);
  EXPECT_EQ(form.minimumWidth(), 150);
  EXPECT_EQ(form.maximumHeight(), 400);
  // Within the limits set above, so this exact size is what gets frozen next.
  form.resize(250, 180);
  placement->SetPreventResize(true);
  form.show();
  EXPECT_EQ(form.minimumSize(), QSize(250, 180));
  EXPECT_EQ(form.maximumSize(), QSize(250, 180));
  // Releasing the lock brings back the limit from SetMinMaxInfo, not the frozen width of 250.
  placement->SetPreventResize(false);
  EXPECT_EQ(form.minimumWidth(), 150);
}

#include "form_placement_test.moc"
