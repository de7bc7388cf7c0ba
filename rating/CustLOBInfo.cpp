/*
 * Extends the clearing and copying of a quote header to its address, after the base class has
 * handled its own fields.
 */
#include "rating/CustLOBInfo.h"

void TCustLOBInfo::Clear() {
  TQuoteInfo::Clear();
  Street.clear();
  City.clear();
  State.clear();
  Zip.clear();
}

void TCustLOBInfo::Assign(const TQuoteInfo& source) {
  TQuoteInfo::Assign(source);
  // Any other source leaves the address unchanged.
  if (auto* lob = dynamic_cast<const TCustLOBInfo*>(&source); lob && lob != this) {
    Street = lob->Street;
    City = lob->City;
    State = lob->State;
    Zip = lob->Zip;
  }
}
