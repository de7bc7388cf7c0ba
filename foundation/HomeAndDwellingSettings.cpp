/*
 * Moves the homeowners and dwelling-fire settings between the profile file and the object's
 * fields. Two tables pair each key with a member pointer and a default, and reading, writing and
 * assigning all loop over them, so a field added to a table takes part in all three. Each of these
 * methods first runs its TLobSettings counterpart, which handles the states and their plans or, in
 * Assign, the rate type and file name. Reading ends by reducing two coverage amounts to bare
 * numbers.
 */
#include "foundation/HomeAndDwellingSettings.h"

#include "platform/IniFile.h"

namespace {

using H = THomeAndDwellingSettings;

const QString kDefaults = QStringLiteral("Defaults");
// The base class writes its state list to this section too, under a key ending in StateSettings,
// so a new switch key here must not take such a name.
const QString kHomePreferences = QStringLiteral("Preferences");

struct TextKey {
  const char* key;
  QString H::*field;
  // Used when the key is missing. The field initialisers in the header repeat these values for an
  // object that was never loaded, so a change belongs in both places.
  const char* defaultValue;
};
const TextKey kTexts[] = {
    {"City", &H::City, "Newton"},
    {"YearBuilt", &H::YearBuilt, "1998"},
    {"ConstructionType", &H::ConstructionType, "Frame"},
    {"Families", &H::Families, "1"},
    {"ProtectionClass", &H::ProtectionClass, "A < 1000 ft to Hydrant and < 5 Miles to Station"},
    {"Occupancy", &H::Occupancy, "Primary"},
    {"Deductible", &H::Deductible, "250"},
    {"Wind", &H::Wind, "None"},
    {"Cov_E", &H::Cov_E, "100000"},
    {"Cov_F", &H::Cov_F, "1000"},
    {"Alarm", &H::Alarm, "0"},
    {"Inflation", &H::Inflation, "0"},
    {"Coastal", &H::Coastal, "Over 20 Miles"},
    {"HOForm", &H::HOForm, "3"},
    {"DPForm", &H::DPForm, "3"},
};

struct SwitchKey {
  const QString* section;
  const char* key;
  bool H::*field;
  bool defaultValue;
};
// In the order they are read and written; the last two come after the amounts are cleaned.
const SwitchKey kSwitches[] = {
    {&kDefaults, "NonOwner", &H::NonOwner, false},
    {&kDefaults, "ReplacementCostDwelling", &H::ReplacementCostDwelling, false},
    {&kDefaults, "ReplacementCostContents", &H::ReplacementCostContents, false},
    {&kDefaults, "SAAI25Percent", &H::SAAI25Percent, false},
    {&kDefaults, "SAAI50Percent", &H::SAAI50Percent, false},
    {&kDefaults, "CentralBurglar", &H::CentralBurglar, false},
    {&kDefaults, "CentralFire", &H::CentralFire, false},
    {&kDefaults, "PoliceBurglar", &H::PoliceBurglar, false},
    {&kDefaults, "FireStation", &H::FireStation, false},
    {&kDefaults, "AllSprinklers", &H::AllSprinklers, false},
    {&kDefaults, "SomeSprinklers", &H::SomeSprinklers, false},
    {&kDefaults, "LocalSmoke", &H::LocalSmoke, false},
    {&kDefaults, "Deadbolt", &H::Deadbolt, false},
    {&kDefaults, "LocalBurglar", &H::LocalBurglar, false},
    {&kDefaults, "GuardedCommunity", &H::GuardedCommunity, false},
    {&kDefaults, "FireExtinguisher", &H::FireExtinguisher, false},
    {&kDefaults, "VoiceDialer", &H::VoiceDialer, false},
    {&kHomePreferences, "OverrideMinMax", &H::OverrideMinMax, false},
    {&kHomePreferences, "OverrideYearBuilt", &H::OverrideYearBuilt, false},
    {&kHomePreferences, "OverrideEndYearBuilt", &H::OverrideEndYearBuilt, false},
    {&kHomePreferences, "OverrideFamilies", &H::OverrideFamilies, false},
    {&kHomePreferences, "OverrideProtectionClass", &H::OverrideProtectionClass, false},
    {&kHomePreferences, "OverrideOccupancy", &H::OverrideOccupancy, false},
    {&kHomePreferences, "OverrideCoastalDistance", &H::OverrideCoastalDistance, false},
    {&kHomePreferences, "OverrideCoastalDeductibles", &H::OverrideCoastalDeductibles, false},
    {&kHomePreferences, "IntegrationExportNonStdData", &H::IntegrationExportNonStdData, true},
    {&kHomePreferences, "AdjustDeductibleUp", &H::AdjustDeductibleUp, false},
};

// Amounts are typed with a dollar sign and commas at times; only the number is kept.
QString bareAmount(QString amount) {
  // Trimming comes last because removing the dollar sign can expose a blank: "$ 1,000" becomes "
  // 1,000", then " 1000", then "1000".
  amount.remove(QLatin1Char('$'));
  amount.remove(QLatin1Char(','));
  return amount.trimmed();
}

}  // namespace

void THomeAndDwellingSettings::ReadSettings(const platform::IniFile& ini) {
  TLobSettings::ReadSettings(ini);
  for (const TextKey& k : kTexts)
    this->*k.field = ini.ReadString(kDefaults, QLatin1String(k.key), QString::fromLatin1(k.defaultValue));
  for (const SwitchKey& k : kSwitches) this->*k.field = ini.ReadBool(*k.section, QLatin1String(k.key), k.defaultValue);
  // Has to follow the table loop, which stores the raw text; a file holding "$100,000" leaves
  // Cov_E as "100000".
  Cov_E = bareAmount(Cov_E);
  Cov_F = bareAmount(Cov_F);
}

void THomeAndDwellingSettings::WriteSettings(platform::IniFile& ini) const {
  TLobSettings::WriteSettings(ini);
  // Amounts go out as the fields hold them; only reading strips dollar signs and commas.
  for (const TextKey& k : kTexts) ini.WriteString(kDefaults, QLatin1String(k.key), platform::protectQuotes(this->*k.field));
  for (const SwitchKey& k : kSwitches) ini.WriteBool(*k.section, QLatin1String(k.key), this->*k.field);
}

void THomeAndDwellingSettings::Assign(const TLobSettings& source) {
  TLobSettings::Assign(source);
  // The pointer form of the cast gives null for settings of another class, and then only the base
  // part is copied.
  if (const auto* home = dynamic_cast<const THomeAndDwellingSettings*>(&source)) {
    for (const TextKey& k : kTexts) this->*k.field = home->*k.field;
    for (const SwitchKey& k : kSwitches) this->*k.field = home->*k.field;
  }
}
