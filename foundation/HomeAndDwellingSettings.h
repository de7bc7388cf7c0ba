#pragma once
// Homeowners and dwelling-fire settings: the defaults of a new quote (section "Defaults",
// shared by both lines) and the override preferences, on top of the per-state settings.
#include "foundation/LobSettings.h"

class THomeAndDwellingSettings : public TLobSettings {
 public:
  using TLobSettings::TLobSettings;

  void ReadSettings(const platform::IniFile& ini) override;
  void WriteSettings(platform::IniFile& ini) const override;
  // Copies every field as well when the source is home-and-dwelling settings.
  void Assign(const TLobSettings& source) override;

  // "Defaults", texts.
  QString City = QStringLiteral("Newton");
  QString YearBuilt = QStringLiteral("1998");
  QString ConstructionType = QStringLiteral("Frame");
  QString Families = QStringLiteral("1");
  QString ProtectionClass = QStringLiteral("A < 1000 ft to Hydrant and < 5 Miles to Station");
  QString Occupancy = QStringLiteral("Primary");
  QString Deductible = QStringLiteral("250");
  QString Wind = QStringLiteral("None");
  QString Cov_E = QStringLiteral("100000");
  QString Cov_F = QStringLiteral("1000");
  QString Alarm = QStringLiteral("0");
  QString Inflation = QStringLiteral("0");
  QString Coastal = QStringLiteral("Over 20 Miles");
  QString HOForm = QStringLiteral("3");
  QString DPForm = QStringLiteral("3");

  // "Defaults", switches.
  bool NonOwner = false;
  bool ReplacementCostDwelling = false;
  bool ReplacementCostContents = false;
  bool SAAI25Percent = false;
  bool SAAI50Percent = false;
  bool CentralBurglar = false;
  bool CentralFire = false;
  bool PoliceBurglar = false;
  bool FireStation = false;
  bool AllSprinklers = false;
  bool SomeSprinklers = false;
  bool LocalSmoke = false;
  bool Deadbolt = false;
  bool LocalBurglar = false;
  bool GuardedCommunity = false;
  bool FireExtinguisher = false;
  bool VoiceDialer = false;

  // "Preferences".
  bool OverrideMinMax = false;
  bool OverrideYearBuilt = false;
  bool OverrideEndYearBuilt = false;
  bool OverrideFamilies = false;
  bool OverrideProtectionClass = false;
  bool OverrideOccupancy = false;
  bool OverrideCoastalDistance = false;
  bool OverrideCoastalDeductibles = false;
  bool IntegrationExportNonStdData = true;
  bool AdjustDeductibleUp = false;
};
