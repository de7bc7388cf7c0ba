/*
 * Reads and writes the agency profile on top of the agency's own details, then takes the added
 * line-of-business settings through the same load or save. Settings kept in the profile's file
 * work on the INI object passed in, while the others load or save themselves. Settings must be
 * added before a load or save to take part in it.
 */
#include "foundation/AgencyProfile.h"

#include "foundation/ApplicationInformationError.h"
#include "foundation/HomeAndDwellingSettings.h"
#include "platform/IniFile.h"

namespace {

const QString kProfilePreferences = QStringLiteral("Preferences");
const QString kApplication = QStringLiteral("Application");
const QString kExport = QStringLiteral("Export");

// The rate types CreateLobSettings knows. They are the numbers its callers pass in, so the values
// must stay as they are.
enum : quint8 { kHomeowners = 0, kBusinessowners = 3, kDwellingFire = 4 };

}  // namespace

TAgencyProfile::TAgencyProfile(QString iniName) : TAgencyInformationStorage(std::move(iniName)) {}

// Rate types 0 and 4 share one class and are told apart by the rate type handed to it. The new
// object gets the profile's own INI name. It is not added here: until AddLobSettings takes it,
// loading and saving the profile pass it by.
std::unique_ptr<TLobSettings> TAgencyProfile::CreateLobSettings(quint8 rateType) {
  switch (rateType) {
    case kHomeowners:
    case kDwellingFire:
      return std::make_unique<THomeAndDwellingSettings>(rateType, IniName());
    case kBusinessowners:
      return std::make_unique<TBusinessownersSettings>(rateType, IniName());
    default:
      throw EApplicationInformationError(QStringLiteral("Unknown rate type on CreateLobSettings"));
  }
}

// Takes ownership; settings must not be null, as it is dereferenced at once. The returned
// reference stays good when more settings are added, because the vector moves only the pointers.
// Nothing looks for duplicates, so two objects of one rate type are both kept, in the order added.
TLobSettings& TAgencyProfile::AddLobSettings(std::unique_ptr<TLobSettings> settings) {
  lobSettings_.push_back(std::move(settings));
  return *lobSettings_.back();
}

// Compares the paths iniFilePath gives and not the names as set, so two names that lead to the
// same path count as one file.
bool TAgencyProfile::sharesFile(const TLobSettings& settings) const {
  return platform::iniFilePath(settings.IniName()) == platform::iniFilePath(IniName());
}

// The default given with each key equals the member's initial value in the class, so a missing key
// reads like a newly made profile (PrintFontSize 10, DefaultExport 3). Change the two together.
void TAgencyProfile::LoadFromIni(platform::IniFile& ini) {
  TAgencyInformationStorage::LoadFromIni(ini);
  DefaultExport = ini.ReadInteger(kExport, QStringLiteral("DefaultExport"), 3);
  AllowMultipleDVInstances = ini.ReadBool(kProfilePreferences, QStringLiteral("AllowMultipleDVInstances"), false);
  MrqUserSpecific = ini.ReadBool(kProfilePreferences, QStringLiteral("MrqUserSpecific"), false);
  CompanySubmissionsSetup = ini.ReadBool(kProfilePreferences, QStringLiteral("CompanySubmissionsSetup"), true);
  CheckOCQOnStartup = ini.ReadBool(kProfilePreferences, QStringLiteral("CheckOCQOnStartup"), true);
  RequireAgencyContact = ini.ReadBool(kProfilePreferences, QStringLiteral("RequireAgencyContact"), false);
  RequireMarketingInfo = ini.ReadBool(kProfilePreferences, QStringLiteral("RequireMarketingInfo"), false);
  ForceAgencyContactStartup = ini.ReadBool(kProfilePreferences, QStringLiteral("ForceAgencyContactStartup"), false);
  SortRTRPlansFirst = ini.ReadBool(kProfilePreferences, QStringLiteral("SortRTRPlansFirst"), true);
  TvkFormViewer = ini.ReadString(kApplication, QStringLiteral("TvkFormViewer"), QString());
  QuoteDBCopyTo = ini.ReadString(kApplication, QStringLiteral("QuoteDBCopyTo"), QString());
  NoTitle = ini.ReadBool(kProfilePreferences, QStringLiteral("NoTitle"), false);
  LetterShift = ini.ReadInteger(kProfilePreferences, QStringLiteral("LetterShift"), 0);
  PrintFont = ini.ReadString(kProfilePreferences, QStringLiteral("PrintFont"), QStringLiteral("Times New Roman"));
  PrintFontSize = ini.ReadInteger(kProfilePreferences, QStringLiteral("PrintFontSize"), 10);
  PrintWaiver = ini.ReadBool(kProfilePreferences, QStringLiteral("PrintWaiver"), false);
  PrintShading = ini.ReadBool(kProfilePreferences, QStringLiteral("PrintShading"), true);
  PrintQuoteDesc = ini.ReadBool(kProfilePreferences, QStringLiteral("PrintQuoteDesc"), false);
  PrintSignature = ini.ReadBool(kProfilePreferences, QStringLiteral("PrintSignature"), true);
  // Settings in the profile's file read from the object already open; the others open their own
  // file through Load.
  for (const auto& lob : lobSettings_) {
    if (sharesFile(*lob))
      lob->ReadSettings(ini);
    else
      lob->Load();
  }
}

// Keys are found by section and name, so the order here need not match LoadFromIni. A new setting
// needs a line in both methods under the same section and key, or it will not survive a save and
// reload.
void TAgencyProfile::SaveToIni(platform::IniFile& ini) {
  TAgencyInformationStorage::SaveToIni(ini);
  ini.WriteBool(kProfilePreferences, QStringLiteral("NoTitle"), NoTitle);
  // Written as text and read back with ReadInteger: a shift of -2 is stored as "-2".
  ini.WriteString(kProfilePreferences, QStringLiteral("LetterShift"), QString::number(LetterShift).trimmed());
  ini.WriteBool(kProfilePreferences, QStringLiteral("AllowMultipleDVInstances"), AllowMultipleDVInstances);
  ini.WriteBool(kProfilePreferences, QStringLiteral("MrqUserSpecific"), MrqUserSpecific);
  ini.WriteBool(kProfilePreferences, QStringLiteral("CompanySubmissionsSetup"), CompanySubmissionsSetup);
  ini.WriteBool(kProfilePreferences, QStringLiteral("CheckOCQOnStartup"), CheckOCQOnStartup);
  ini.WriteBool(kProfilePreferences, QStringLiteral("RequireAgencyContact"), RequireAgencyContact);
  ini.WriteBool(kProfilePreferences, QStringLiteral("RequireMarketingInfo"), RequireMarketingInfo);
  ini.WriteBool(kProfilePreferences, QStringLiteral("ForceAgencyContactStartup"), ForceAgencyContactStartup);
  ini.WriteBool(kProfilePreferences, QStringLiteral("SortRTRPlansFirst"), SortRTRPlansFirst);
  // Text settings pass through protectQuotes on their way out, as the agency's fields do in the
  // base class.
  ini.WriteString(kProfilePreferences, QStringLiteral("PrintFont"), platform::protectQuotes(PrintFont));
  ini.WriteInteger(kProfilePreferences, QStringLiteral("PrintFontSize"), PrintFontSize);
  ini.WriteBool(kProfilePreferences, QStringLiteral("PrintWaiver"), PrintWaiver);
  ini.WriteBool(kProfilePreferences, QStringLiteral("PrintSignature"), PrintSignature);
  ini.WriteBool(kProfilePreferences, QStringLiteral("PrintShading"), PrintShading);
  ini.WriteBool(kProfilePreferences, QStringLiteral("PrintQuoteDesc"), PrintQuoteDesc);
  ini.WriteInteger(kExport, QStringLiteral("DefaultExport"), DefaultExport);
  ini.WriteString(kApplication, QStringLiteral("TvkFormViewer"), platform::protectQuotes(TvkFormViewer));
  ini.WriteString(kApplication, QStringLiteral("QuoteDBCopyTo"), platform::protectQuotes(QuoteDBCopyTo));
  // Settings in the profile's file must write into this same object. If they saved the file
  // themselves, the profile's own write, which puts out the whole file from memory, would follow
  // and replace what they had stored. Settings with another file are saved here, before the
  // profile's file is written, so an exception from one of them ends the save with the profile
  // file untouched.
  for (const auto& lob : lobSettings_) {
    if (sharesFile(*lob))
      lob->WriteSettings(ini);
    else
      lob->Save();
  }
}
