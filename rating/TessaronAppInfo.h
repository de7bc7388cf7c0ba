#pragma once
// The rating program's application information: the base's folders, preferences and log,
// plus the ACORD folder, the program's two INI files, the rate database, the agency
// profile, the quote store and the customer and quote numbers. One per run, made first
// at start-up (Create), then OpenDatabase; reached through TessaronAppInfo().
//
// One database object serves the program: the rate tables and the customer tables of the
// quote store are registered on Database.
#include <QString>
#include <memory>

#include "foundation/AgencyProfile.h"
#include "foundation/AppInfo.h"
#include "foundation/Interaction.h"
#include "rating/TessaronDatabase.h"
#include "rating/TessaronQuoteDBInterface.h"

class TTessaronAppInfo : public TAppInfo {
 public:
  // Resolves the folders, loads the preferences of the program's INI file (the log
  // settings come from them) and makes the quote store.
  static std::unique_ptr<TTessaronAppInfo> Create();
  ~TTessaronAppInfo() override;

  // The base's folders, then the rating program's own from WinIniFileName: sections
  // "DataPath", "QuotePath" and "ACORDPath". Every folder ends with a separator.
  void InitializePaths() override;
  // Only the folders: the program's database is the rate database that OpenDatabase
  // makes, not a second, empty one.
  void CreateDatabase() override;

  // The data and quote folders given outright, in place of those the INI files name (a
  // tool run over some copy of the data), with a quote store over the quote folder.
  // Before OpenDatabase.
  void UseFolders(const QString& dataPath, const QString& quotePath);
  // Database over DataPath (the rate tables), the agency profile over IniFileName, and
  // ActiveState. Errors of the database or the profile pass to the caller.
  void OpenDatabase();
  // The folder whose "formdata\" keeps the quotes' saved forms. Quote numbers are counted
  // per quote folder, so each quote folder keeps its own: the program's own quote folder
  // (its "Data\") in the program folder, any other in that quote folder.
  QString FormDataPath() const;
  // "Active_State" of section "Detail" in DataPath + "About.ini", trimmed.
  QString GetActiveState() const;

  // New customer and quote numbers ("LastCustID", "LastQuoteID" of "datainfo.ini" in
  // the quote folder), taken under the folder's number lock.
  int NextCustomerID();
  int NextQuoteID();

  void SetCursor(TScreenCursor cursor);
  void ShowHourglass() { SetCursor(TScreenCursor::crHourGlass); }
  void RestoreCursor() { SetCursor(TScreenCursor::crDefault); }

  QString ActiveState;
  bool Integrate = false;
  bool NoProfile = false;
  std::unique_ptr<TTessaronQuoteDBInterface> QuoteDB;
  QString ACORDPath;
  std::unique_ptr<TTessaronDatabase> Database;
  std::unique_ptr<TAgencyProfile> AgencyProfile;
  QString WinIniFileName;
  // (IniFileName, AppPath, DataPath and QuotePath are the base's.)

 protected:
  TTessaronAppInfo();

 private:
  // A quote store over QuotePath whose tables register on the program's database.
  std::unique_ptr<TTessaronQuoteDBInterface> makeQuoteDB();
};

// The application information of the run as the rating program's; null when there is
// none (or it is not the rating program's).
TTessaronAppInfo* TessaronAppInfo();
