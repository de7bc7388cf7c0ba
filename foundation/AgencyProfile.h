#pragma once
// The agency profile: the agency's details ("Agency Info"), its printing, export and
// start-up preferences, and the settings of the other lines of business it writes, all in
// the program's profile file.
#include <QString>

#include <memory>
#include <vector>

#include "foundation/AgencyInformationStorage.h"
#include "foundation/LobSettings.h"

class TAgencyProfile : public TAgencyInformationStorage {
 public:
  explicit TAgencyProfile(QString iniName);

  void LoadFromIni(platform::IniFile& ini) override;
  void SaveToIni(platform::IniFile& ini) override;

  // Homeowners (0) and Dwelling Fire (4) give home-and-dwelling settings, Businessowners (3)
  // businessowners settings; any other rate type raises EApplicationInformationError.
  // The caller adds the object to the profile (AddLobSettings).
  virtual std::unique_ptr<TLobSettings> CreateLobSettings(quint8 rateType);
  TLobSettings& AddLobSettings(std::unique_ptr<TLobSettings> settings);
  const std::vector<std::unique_ptr<TLobSettings>>& LobSettings() const { return lobSettings_; }

  int DefaultExport = 3;
  bool AllowMultipleDVInstances = false;
  bool MrqUserSpecific = false;
  bool CompanySubmissionsSetup = true;
  bool CheckOCQOnStartup = true;
  bool RequireAgencyContact = false;
  bool RequireMarketingInfo = false;
  bool ForceAgencyContactStartup = false;
  bool SortRTRPlansFirst = true;
  QString TvkFormViewer;
  QString QuoteDBCopyTo;
  bool NoTitle = false;
  int LetterShift = 0;
  QString PrintFont = QStringLiteral("Times New Roman");
  int PrintFontSize = 10;
  bool PrintWaiver = false;
  bool PrintShading = true;
  bool PrintQuoteDesc = false;
  bool PrintSignature = true;

 private:
  // The line settings kept in the same file as the profile share its INI object, so that the
  // profile is read and written in one piece.
  bool sharesFile(const TLobSettings& settings) const;

  std::vector<std::unique_ptr<TLobSettings>> lobSettings_;
};
