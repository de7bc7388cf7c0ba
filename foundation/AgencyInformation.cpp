/*
 * Clears and copies an address, and with it the agency's further fields when the object is agency
 * information.
 */
#include "foundation/AgencyInformation.h"

void TtvkAddress::Clear() {
  Attn.clear();
  Street.clear();
  City.clear();
  State.clear();
  Zip.clear();
}

void TtvkAddress::Assign(const TtvkAddress& source) {
  Attn = source.Attn;
  Street = source.Street;
  City = source.City;
  State = source.State;
  Zip = source.Zip;
}

void TAgencyInformation::Clear() {
  TtvkAddress::Clear();
  Name.clear();
  Phone.clear();
  Fax.clear();
  EMail.clear();
  ProducerID.clear();
}

// Copies by the run-time type of source. One that is only an address replaces the address and
// leaves Name to ProducerID as they were.
void TAgencyInformation::Assign(const TtvkAddress& source) {
  TtvkAddress::Assign(source);
  if (const auto* agency = dynamic_cast<const TAgencyInformation*>(&source)) {
    Name = agency->Name;
    Phone = agency->Phone;
    Fax = agency->Fax;
    EMail = agency->EMail;
    ProducerID = agency->ProducerID;
  }
}
