/*
 * Answers each call defined here with the same message and a fixed result, using none of its
 * arguments. A run's callback is therefore not called, and its data-out list keeps what the caller
 * put in.
 */
#include "workspace/UnavailableWebServices.h"

#include "foundation/MessageBoxes.h"

void TUnavailableWebServices::RunMacroBrowser(const TMacroBrowserRun&, QStringList&) {
  ShowInformation(kFunctionNotAvailable);
}

bool TUnavailableWebServices::SendEmail(const QString&, const QString&, const QString&, const QString&,
                                        const QString&, const QString&) {
  ShowInformation(kFunctionNotAvailable);
  return false;
}

bool TUnavailableWebServices::ShowWCRIBSubmit(TWCRIBEntries&) {
  ShowInformation(kFunctionNotAvailable);
  return false;
}

bool TUnavailableWebServices::ShowWCRIBComplete(TAppInfo*) {
  ShowInformation(kFunctionNotAvailable);
  return true;
}
