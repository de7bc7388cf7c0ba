#include "foundation/AgencyProfile.h"

#include "foundation/ApplicationInformationError.h"
#include "foundation/HomeAndDwellingSettings.h"
#include "platform/IniFile.h"

namespace {

const QString kPreferences = QStringLiteral("Preferences");
const QString kApplication = QStringLiteral("Application");
const QString kExport = QStringLiteral("Export");

enum : quint8 { kHomeowners = 0, kBusinessowners = 3, kDwellingFire = 4 };

}  // namespace

TAgencyProfile::TAgencyProfile(QString iniName) : TAgencyInformationStorage(std::move(iniName)) {}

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

TLobSettings& TAgencyProfile::AddLobSettings(std::unique_ptr<TLobSettings> settings) {
  lobSettings_.push_back(std::move(settings));
  return *lobSettings_.back();
}

bool TAgencyProfile::sharesFile(const TLobSettings& settings) const {
  return platform::iniFilePath(settings.IniName()) == platform::iniFilePath(IniName());
}

void TAgencyProfile::LoadFromIni(platform::IniFile& ini) {
  TAgencyInformationStorage::LoadFromIni(ini);
  DefaultExport = ini.ReadInteger(kExport, QStringLiteral("DefaultExport"), 3);
  AllowMultipleDVInstances = ini.ReadBool(kPreferences, QStringLiteral("AllowMultipleDVInstances"), false);
  MrqUserSpecific = ini.ReadBool(kPreferences, QStringLiteral("MrqUserSpecific"), false);
  CompanySubmissionsSetup = ini.ReadBool(kPreferences, QStringLiteral("CompanySubmissionsSetup"), true);
  CheckOCQOnStartup = ini.ReadBool(kPreferences, QStringLiteral("CheckOCQOnStartup"), true);
  RequireAgencyContact = ini.ReadBool(kPreferences, QStringLiteral("RequireAgencyContact"), false);
  RequireMarketingInfo = ini.ReadBool(kPreferences, QStringLiteral("RequireMarketingInfo"), false);
  ForceAgencyContactStartup = ini.ReadBool(kPreferences, QStringLiteral("ForceAgencyContactStartup"), false);
  SortRTRPlansFirst = ini.ReadBool(kPreferences, QStringLiteral("SortRTRPlansFirst"), true);
  TvkFormViewer = ini.ReadString(kApplication, QStringLiteral("TvkFormViewer"), QString());
  QuoteDBCopyTo = ini.ReadString(kApplication, QStringLiteral("QuoteDBCopyTo"), QString());
  NoTitle = ini.ReadBool(kPreferences, QStringLiteral("NoTitle"), false);
  LetterShift = ini.ReadInteger(kPreferences, QStringLiteral("LetterShift"), 0);
  PrintFont = ini.ReadString(kPreferences, QStringLiteral("PrintFont"), QStringLiteral("Times New Roman"));
  PrintFontSize = ini.ReadInteger(kPreferences, QStringLiteral("PrintFontSize"), 10);
  PrintWaiver = ini.ReadBool(kPreferences, QStringLiteral("PrintWaiver"), false);
  PrintShading = ini.ReadBool(kPreferences, QStringLiteral("PrintShading"), true);
  PrintQuoteDesc = ini.ReadBool(kPreferences, QStringLiteral("PrintQuoteDesc"), false);
  PrintSignature = ini.ReadBool(kPreferences, QStringLiteral("PrintSignature"), true);
  for (const auto& lob : lobSettings_) {
    if (sharesFile(*lob))
      lob->ReadSettings(ini);
    else
      lob->Load();
  }
}

void TAgencyProfile::SaveToIni(platform::IniFile& ini) {
  TAgencyInformationStorage::SaveToIni(ini);
  ini.WriteBool(kPreferences, QStringLiteral("NoTitle"), NoTitle);
  ini.WriteString(kPreferences, QStringLiteral("LetterShift"), QString::number(LetterShift).trimmed());
  ini.WriteBool(kPreferences, QStringLiteral("AllowMultipleDVInstances"), AllowMultipleDVInstances);
  ini.WriteBool(kPreferences, QStringLiteral("MrqUserSpecific"), MrqUserSpecific);
  ini.WriteBool(kPreferences, QStringLiteral("CompanySubmissionsSetup"), CompanySubmissionsSetup);
  ini.WriteBool(kPreferences, QStringLiteral("CheckOCQOnStartup"), CheckOCQOnStartup);
  ini.WriteBool(kPreferences, QStringLiteral("RequireAgencyContact"), RequireAgencyContact);
  ini.WriteBool(kPreferences, QStringLiteral("RequireMarketingInfo"), RequireMarketingInfo);
  ini.WriteBool(kPreferences, QStringLiteral("ForceAgencyContactStartup"), ForceAgencyContactStartup);
  ini.WriteBool(kPreferences, QStringLiteral("SortRTRPlansFirst"), SortRTRPlansFirst);
  ini.WriteString(kPreferences, QStringLiteral("PrintFont"), platform::protectQuotes(PrintFont));
  ini.WriteInteger(kPreferences, QStringLiteral("PrintFontSize"), PrintFontSize);
  ini.WriteBool(kPreferences, QStringLiteral("PrintWaiver"), PrintWaiver);
  ini.WriteBool(kPreferences, QStringLiteral("PrintSignature"), PrintSignature);
  ini.WriteBool(kPreferences, QStringLiteral("PrintShading"), PrintShading);
  ini.WriteBool(kPreferences, QStringLiteral("PrintQuoteDesc"), PrintQuoteDesc);
  ini.WriteInteger(kExport, QStringLiteral("DefaultExport"), DefaultExport);
  ini.WriteString(kApplication, QStringLiteral("TvkFormViewer"), platform::protectQuotes(TvkFormViewer));
  ini.WriteString(kApplication, QStringLiteral("QuoteDBCopyTo"), platform::protectQuotes(QuoteDBCopyTo));
  for (const auto& lob : lobSettings_) {
    if (sharesFile(*lob))
      lob->WriteSettings(ini);
    else
      lob->Save();
  }
}
