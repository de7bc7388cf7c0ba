#pragma once
// The agency's details kept in the "Agency Info" section of the profile file.
#include <QString>

#include <memory>
#include <vector>

#include "foundation/AgencyInformation.h"
#include "foundation/AppSettings.h"

namespace platform {
class IniFile;
}

class TAgencyInformationStorage : public TAppSettings {
 public:
  explicit TAgencyInformationStorage(QString iniName);

  // Reads the profile file; a missing file or key gives empty fields.
  void Load() override;
  // Writes the profile file in one piece; raises EApplicationInformationError when it cannot
  // be written, and the file then stays as it was.
  void Save() override;
  virtual void LoadFromIni(platform::IniFile& ini);
  virtual void SaveToIni(platform::IniFile& ini);

  const QString& IniName() const { return iniName_; }
  const TAgencyInformation& Current() const { return current_; }
  // Every agency record read so far, oldest first.
  const std::vector<std::unique_ptr<TAgencyInformation>>& InfoList() const { return infoList_; }

  QString GetName() const { return current_.Name; }
  void SetName(const QString& v) { current_.Name = v; }
  QString GetAttn() const { return current_.Attn; }
  void SetAttn(const QString& v) { current_.Attn = v; }
  QString GetStreet() const { return current_.Street; }
  void SetStreet(const QString& v) { current_.Street = v; }
  QString GetCity() const { return current_.City; }
  void SetCity(const QString& v) { current_.City = v; }
  QString GetState() const { return current_.State; }
  void SetState(const QString& v) { current_.State = v; }
  QString GetZip() const { return current_.Zip; }
  void SetZip(const QString& v) { current_.Zip = v; }
  QString GetPhone() const { return current_.Phone; }
  void SetPhone(const QString& v) { current_.Phone = v; }
  QString GetFax() const { return current_.Fax; }
  void SetFax(const QString& v) { current_.Fax = v; }
  QString GetEMail() const { return current_.EMail; }
  void SetEMail(const QString& v) { current_.EMail = v; }
  QString GetProducerID() const { return current_.ProducerID; }
  void SetProducerID(const QString& v) { current_.ProducerID = v; }

 private:
  QString iniName_;
  std::vector<std::unique_ptr<TAgencyInformation>> infoList_;
  TAgencyInformation current_;
};

// Writes an INI object that holds the whole file in memory out in one piece, after checking
// that every value could be stored; raises EApplicationInformationError with what (e.g.
// "the agency profile") could not be saved. Nothing is written when any value was refused.
void SaveIniOrRaise(platform::IniFile& ini, const QString& what);
