/*
 * Moves the agency's fields between current_ and the INI file by way of one table of key names and
 * member pointers. Load and Save open the file and pass it to the virtual LoadFromIni and
 * SaveToIni, so the keys a subclass adds go out in the same single write.
 */
#include "foundation/AgencyInformationStorage.h"

#include "foundation/ApplicationInformationError.h"
#include "platform/IniFile.h"

namespace {

const QString kSection = QStringLiteral("Agency Info");

// The keys in the order they are read and written.
struct Key {
  const char* name;
  // The fields inherited from TtvkAddress convert to this pointer type, so one table covers both
  // classes.
  QString TAgencyInformation::*field;
};
const Key kKeys[] = {
    {"Name", &TAgencyInformation::Name},   {"Attn", &TAgencyInformation::Attn},
    {"Street", &TAgencyInformation::Street}, {"City", &TAgencyInformation::City},
    {"State", &TAgencyInformation::State}, {"Zip", &TAgencyInformation::Zip},
    {"Phone", &TAgencyInformation::Phone}, {"Fax", &TAgencyInformation::Fax},
    {"EMail", &TAgencyInformation::EMail}, {"ProducerID", &TAgencyInformation::ProducerID},
};

}  // namespace

void SaveIniOrRaise(platform::IniFile& ini, const QString& what) {
  if (ini.LastStatus() == platform::IniFile::Status::Ok && ini.UpdateFile()) return;
  throw EApplicationInformationError(QStringLiteral("Unable to save %1. %2").arg(what, ini.ErrorString()));
}

TAgencyInformationStorage::TAgencyInformationStorage(QString iniName) : iniName_(std::move(iniName)) {}

void TAgencyInformationStorage::Load() {
  platform::MemIniFile ini(iniName_);
  LoadFromIni(ini);
}

void TAgencyInformationStorage::Save() {
  platform::MemIniFile ini(iniName_);
  SaveToIni(ini);
  SaveIniOrRaise(ini, QStringLiteral("the agency profile"));
}

void TAgencyInformationStorage::LoadFromIni(platform::IniFile& ini) {
  // Each load adds a record, so loading twice leaves two in the list. current_ is a separate copy
  // of the latest, and the setters change that copy alone.
  auto info = std::make_unique<TAgencyInformation>();
  for (const Key& k : kKeys) (*info).*k.field = ini.ReadString(kSection, QLatin1String(k.name), QString());
  current_.Assign(*info);
  infoList_.push_back(std::move(info));
}

void TAgencyInformationStorage::SaveToIni(platform::IniFile& ini) {
  for (const Key& k : kKeys) ini.WriteString(kSection, QLatin1String(k.name), platform::protectQuotes(current_.*k.field));
}
