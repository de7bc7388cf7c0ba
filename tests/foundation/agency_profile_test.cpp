/*
 * Checks that the agency profile and its settings for single lines of business survive a trip
 * through an INI file. Tests either save an object and read the file raw through IniFile, or write
 * the file's text and load it, so that both the stored form and the loaded values are pinned. They
 * also cover defaults, failed saves, the choice of a settings class by rate type, and the comma
 * text in which lists are stored. Settings objects have to be added to a profile before its Load
 * or Save, which then covers them too.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "FileBytes.h"
#include "TempFolder.h"
#include "foundation/AgencyProfile.h"
#include "foundation/ApplicationInformationError.h"
#include "foundation/HomeAndDwellingSettings.h"
#include "platform/AtomicWrite.h"
#include "platform/IniFile.h"

using platform::IniFile;

// Each test gets its own folder and file name. tmp has to be declared before path, because path is
// initialised from it.
class AgencyProfileTest : public ::testing::Test {
 protected:
  TempFolder tmp;
  QString path = tmp.file("Profile.ini");
};

TEST_F(AgencyProfileTest, AMissingFileGivesTheDefaults) {
  TAgencyProfile profile(path);
  profile.Load();
  EXPECT_EQ(profile.GetName(), "");
  EXPECT_EQ(profile.GetProducerID(), "");
  EXPECT_EQ(profile.InfoList().size(), 1u);
  EXPECT_EQ(profile.PrintFont, "Times New Roman");
  EXPECT_EQ(profile.PrintFontSize, 10);
  EXPECT_TRUE(profile.PrintShading);
  EXPECT_TRUE(profile.PrintSignature);
  EXPECT_TRUE(profile.CheckOCQOnStartup);
  EXPECT_TRUE(profile.CompanySubmissionsSetup);
  EXPECT_TRUE(profile.SortRTRPlansFirst);
  EXPECT_FALSE(profile.NoTitle);
  EXPECT_EQ(profile.DefaultExport, 3);
  EXPECT_EQ(profile.QuoteDBCopyTo, "");
  // Loading must not create the file as a side effect.
  EXPECT_FALSE(QFile::exists(path));
}

TEST_F(AgencyProfileTest, SavedSectionsReadBackAsWritten) {
  {
    // The inner block destroys this profile before the file is read, so the checks below can rest
    // only on what Save wrote.
    TAgencyProfile profile(path);
    profile.SetName("Harbor \"Main\" Agency");
    profile.SetAttn("Mary Doyle");
    profile.SetStreet("12 Wharf St");
    profile.SetCity("Boston");
    profile.SetState("MA");
    profile.SetZip("02110");
    profile.SetPhone("617-555-0100");
    profile.SetFax("617-555-0101");
    profile.SetEMail("office@harbor.example");
    profile.SetProducerID("\"P-77\"");  // quotes at both ends survive the round trip
    profile.CheckOCQOnStartup = false;
    profile.NoTitle = true;
    profile.LetterShift = -2;
    profile.PrintFont = "Arial";
    profile.PrintFontSize = 12;
    profile.DefaultExport = 1;
    profile.TvkFormViewer = "C:\\Viewer\\tvk.exe";
    profile.Save();
  }
  const IniFile ini(path);
  // Compares names and order, so a new or moved key in Save has to be entered in these lists as
  // well.
  EXPECT_EQ(ini.ReadSections(), QStringList({"Agency Info", "Preferences", "Export", "Application"}));
  EXPECT_EQ(ini.ReadSection("Agency Info"), QStringList({"Name", "Attn", "Street", "City", "State", "Zip", "Phone",
                                                          "Fax", "EMail", "ProducerID"}));
  EXPECT_EQ(ini.ReadSection("Preferences"),
            QStringList({"NoTitle", "LetterShift", "AllowMultipleDVInstances", "MrqUserSpecific",
                         "CompanySubmissionsSetup", "CheckOCQOnStartup", "RequireAgencyContact",
                         "RequireMarketingInfo", "ForceAgencyContactStartup", "SortRTRPlansFirst", "PrintFont",
                         "PrintFontSize", "PrintWaiver", "PrintSignature", "PrintShading", "PrintQuoteDesc"}));
  EXPECT_EQ(ini.ReadString("Preferences", "CheckOCQOnStartup", ""), "0");
  EXPECT_EQ(ini.ReadString("Preferences", "NoTitle", ""), "1");
  EXPECT_EQ(ini.ReadString("Preferences", "LetterShift", ""), "-2");
  EXPECT_EQ(ini.ReadSectionValues("Export"), QStringList({"DefaultExport=1"}));
  EXPECT_EQ(ini.ReadSectionValues("Application"),
            QStringList({"TvkFormViewer=C:\\Viewer\\tvk.exe", "QuoteDBCopyTo="}));

  TAgencyProfile again(path);
  again.Load();
  EXPECT_EQ(again.GetName(), "Harbor \"Main\" Agency");
  EXPECT_EQ(again.GetAttn(), "Mary Doyle");
  EXPECT_EQ(again.GetZip(), "02110");
  EXPECT_EQ(again.GetEMail(), "office@harbor.example");
  EXPECT_EQ(again.GetProducerID(), "\"P-77\"");
  EXPECT_FALSE(again.CheckOCQOnStartup);
  EXPECT_TRUE(again.NoTitle);
  EXPECT_EQ(again.LetterShift, -2);
  EXPECT_EQ(again.PrintFont, "Arial");
  EXPECT_EQ(again.PrintFontSize, 12);
  EXPECT_EQ(again.DefaultExport, 1);
  // Never changed above, so this shows that a default is written and read back as true.
  EXPECT_TRUE(again.PrintShading);
}

// The profile has no knowledge of [Version Info] in this test, yet Save must carry it over: it
// changes its own keys and does not rewrite the file from nothing.
TEST_F(AgencyProfileTest, SavingKeepsTheRestOfTheFile) {
  writeBytes(path, "[Version Info]\r\nLocation=Office\r\n[Agency Info]\r\nName=Old\r\n");
  TAgencyProfile profile(path);
  profile.Load();
  EXPECT_EQ(profile.GetName(), "Old");
  profile.SetName("New");
  profile.Save();
  const IniFile ini(path);
  EXPECT_EQ(ini.ReadString("Version Info", "Location", ""), "Office");
  EXPECT_EQ(ini.ReadString("Agency Info", "Name", ""), "New");
}

TEST_F(AgencyProfileTest, AProfileThatCannotBeWrittenRaisesAndLeavesTheFile) {
  const QByteArray original("[Agency Info]\r\nName=Acme\r\n");
  writeBytes(path, original);
  TAgencyProfile profile(path);
  profile.Load();
  profile.SetName("Acme Two");
  // Makes the next atomic write fail partway, so it has to come directly before the Save under
  // test, with no other write in between.
  platform::failNextAtomicWriteHalfway();
  try {
    profile.Save();
    FAIL() << "no error raised";
  } catch (const EApplicationInformationError& e) {
    EXPECT_TRUE(e.Message().startsWith("Unable to save the agency profile.")) << e.Message().toStdString();
  }
  // Compares bytes, not values, so even a change in line endings would show.
  EXPECT_EQ(readBytes(path), original);
  // A value the file cannot hold is refused before anything is written.
  profile.SetStreet("12 Wharf St\nSuite 4");
  // An INI value ends with its line, so a text with a line break could not be read back whole.
  EXPECT_THROW(profile.Save(), EApplicationInformationError);
  EXPECT_EQ(readBytes(path), original);
}

// Rate types 0 and 4 share one class and 3 has its own; the other numbers tried raise an error
// instead of returning an empty pointer.
TEST_F(AgencyProfileTest, RateTypesGiveTheirSettingsClasses) {
  TAgencyProfile profile(path);
  EXPECT_NE(dynamic_cast<THomeAndDwellingSettings*>(profile.CreateLobSettings(0).get()), nullptr);
  EXPECT_NE(dynamic_cast<THomeAndDwellingSettings*>(profile.CreateLobSettings(4).get()), nullptr);
  const auto bop = profile.CreateLobSettings(3);
  EXPECT_NE(dynamic_cast<TBusinessownersSettings*>(bop.get()), nullptr);
  EXPECT_EQ(bop->IniName(), path);
  for (const quint8 other : {1, 2, 5, 10, 200}) {
    try {
      profile.CreateLobSettings(other);
      FAIL() << "rate type " << int(other);
    } catch (const EApplicationInformationError& e) {
      EXPECT_EQ(e.Message(), "Unknown rate type on CreateLobSettings");
    }
  }
}

TEST_F(AgencyProfileTest, LineSettingsAreSavedWithTheProfile) {
  {
    TAgencyProfile profile(path);
    // The profile takes over the new settings object and gives back a reference, which is good
    // only while the profile lives and must survive the second add.
    auto& dwelling = profile.AddLobSettings(profile.CreateLobSettings(4));
    auto& bop = profile.AddLobSettings(profile.CreateLobSettings(3));
    dwelling.SetStateList({"MA", "NJ"});
    // Asked for in lower case on purpose: the plans must land under the MA already in the list,
    // not under a second state.
    dwelling.GetStateSettings("ma").ActivePlans = {"Plan A", "Basic"};
    bop.GetStateSettings("CT").ActivePlans = {"Standard"};
    profile.Save();
  }
  const IniFile ini(path);
  EXPECT_EQ(ini.ReadString("Preferences", "DwellingFireStateSettings", ""), "MA,NJ");
  EXPECT_EQ(ini.ReadString("Preferences_DwellingFire_MA", "ActivePlans", ""), "\"Plan A\",Basic");
  // The default "x" tells an empty value from a missing key: NJ was listed but given no plans, and
  // its key must still be written.
  EXPECT_EQ(ini.ReadString("Preferences_DwellingFire_NJ", "ActivePlans", "x"), "");
  EXPECT_EQ(ini.ReadString("Preferences", "BusinessownersStateSettings", ""), "CT");
  EXPECT_EQ(ini.ReadString("Preferences_Businessowners_CT", "ActivePlans", ""), "Standard");
  EXPECT_TRUE(ini.SectionExists("Defaults"));

  TAgencyProfile again(path);
  // Added before Load, since Load fills the settings objects the profile already holds.
  auto& dwelling = again.AddLobSettings(again.CreateLobSettings(4));
  again.Load();
  EXPECT_EQ(dwelling.StateList(), QStringList({"MA", "NJ"}));
  EXPECT_EQ(dwelling.GetStateSettings("MA").ActivePlans, QStringList({"Plan A", "Basic"}));
  EXPECT_TRUE(dwelling.GetStateSettings("NJ").ActivePlans.isEmpty());
}

TEST_F(AgencyProfileTest, PlansInQuotesSurviveTheFile) {
  TBusinessownersSettings bop(3, path);
  // The stored text starts and ends with a quote. A reader that took these for one enclosing pair
  // would leave Plan A","Plan B and lose the split.
  bop.GetStateSettings("MA").ActivePlans = {"Plan A", "Plan B"};  // comma text "Plan A","Plan B"
  bop.Save();
  TBusinessownersSettings again(3, path);
  again.Load();
  EXPECT_EQ(again.GetStateSettings("MA").ActivePlans, QStringList({"Plan A", "Plan B"}));
}

TEST_F(AgencyProfileTest, HomeDefaultsAndCleanedAmounts) {
  // Amounts lose blanks, dollar signs and commas on loading, so " $250,000 " becomes "250000". The
  // 5 shows that a flag is true for a number other than 1 as well.
  writeBytes(path, "[Defaults]\nCov_E= $250,000 \nCov_F=$1,500\nDeadbolt=1\n[Preferences]\nOverrideFamilies=5\n"
                   "IntegrationExportNonStdData=0\n");
  THomeAndDwellingSettings home(0, path);
  home.Load();
  EXPECT_EQ(home.Cov_E, "250000");
  EXPECT_EQ(home.Cov_F, "1500");
  EXPECT_TRUE(home.Deadbolt);
  EXPECT_TRUE(home.OverrideFamilies);
  EXPECT_FALSE(home.IntegrationExportNonStdData);
  // Keys absent from the file keep the defaults of the class.
  EXPECT_EQ(home.City, "Newton");
  EXPECT_EQ(home.ProtectionClass, "A < 1000 ft to Hydrant and < 5 Miles to Station");
  EXPECT_EQ(home.Coastal, "Over 20 Miles");
  EXPECT_FALSE(home.AdjustDeductibleUp);
  EXPECT_FALSE(home.VoiceDialer);

  // Built with another rate type and file name to show that Assign replaces both along with the
  // values.
  THomeAndDwellingSettings copy(4, "other.ini");
  copy.Assign(home);
  EXPECT_EQ(copy.RateType(), 0);
  EXPECT_EQ(copy.IniName(), path);
  EXPECT_EQ(copy.Cov_E, "250000");
  EXPECT_TRUE(copy.Deadbolt);
  EXPECT_FALSE(copy.IntegrationExportNonStdData);
}

TEST_F(AgencyProfileTest, HomeSettingsRoundTrip) {
  {
    THomeAndDwellingSettings home(0, path);
    home.City = "Quincy";
    home.GuardedCommunity = true;
    home.IntegrationExportNonStdData = false;
    home.OverrideCoastalDeductibles = true;
    home.Save();
  }
  const IniFile ini(path);
  EXPECT_EQ(ini.ReadString("Defaults", "City", ""), "Quincy");
  EXPECT_EQ(ini.ReadString("Defaults", "GuardedCommunity", ""), "1");
  EXPECT_EQ(ini.ReadString("Preferences", "IntegrationExportNonStdData", ""), "0");
  THomeAndDwellingSettings again(4, path);  // dwelling fire shares the defaults
  again.Load();
  EXPECT_EQ(again.City, "Quincy");
  EXPECT_TRUE(again.GuardedCommunity);
  EXPECT_TRUE(again.OverrideCoastalDeductibles);
  EXPECT_FALSE(again.IntegrationExportNonStdData);
}

TEST(CommaText, MatchesTheStringListRules) {
  struct Case {
    QStringList items;
    QString text;
  };
  // Each case is run in both directions. An item is quoted when it holds a blank, comma or quote,
  // and inner quotes are doubled. An empty list gives no text, while a list of one empty item
  // gives two quotes, so the two stay distinct.
  const Case cases[] = {
      {{"MA", "NJ"}, "MA,NJ"},
      {{"Plan A", "B"}, "\"Plan A\",B"},
      {{"say \"hi\""}, "\"say \"\"hi\"\"\""},
      {{"a,b"}, "\"a,b\""},
      {{""}, "\"\""},
      {{}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToCommaText(c.items), c.text);
    EXPECT_EQ(FromCommaText(c.text), c.items) << c.text.toStdString();
  }
  // Blanks separate items outside quotes; a final comma gives an empty item.
  EXPECT_EQ(FromCommaText(" MA NJ , CT"), QStringList({"MA", "NJ", "CT"}));
  // Two commas in a row enclose an empty item and the last comma opens another, giving four items.
  EXPECT_EQ(FromCommaText("MA,,NJ,"), QStringList({"MA", "", "NJ", ""}));
}

TEST(LobSettings, StatesAreFoundWithoutRegardToCase) {
  TBusinessownersSettings bop(3, "x.ini");
  EXPECT_EQ(bop.SectionName(), "Businessowners");
  TLobStateSettings& ma = bop.GetStateSettings("MA");
  EXPECT_EQ(ma.Owner, &bop);
  // Compares addresses: both spellings must lead to the same object, not to an equal copy.
  EXPECT_EQ(&bop.GetStateSettings("ma"), &ma);
  // Replacing the list must not rebuild the settings of a state that stays in it, or the reference
  // ma would no longer be valid.
  bop.SetStateList({"NJ", "MA"});  // MA keeps its settings; NJ gets one when asked
  EXPECT_EQ(&bop.GetStateSettings("MA"), &ma);
  EXPECT_EQ(bop.StateList(), QStringList({"NJ", "MA"}));
  EXPECT_EQ(THomeAndDwellingSettings(4, "x.ini").SectionName(), "DwellingFire");
}
