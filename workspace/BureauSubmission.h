#pragma once
// The quote's side of a submission to the Massachusetts rating bureau: the variables the
// bureau's script starts with, and the answers to the script's requests.
#include <QString>
#include <QStringList>

#include "workspace/WebServices.h"

class TAppInfo;
class TTessaronQuote;

// The quote's submission export (kind 100) as name=value lines, then the agent's entries:
// "WCRIB_USER_ID", "WCRIB_PASSWORD", "WC_LOCATION_COUNT", "BUSINESS_TYPE", "WC_TAX_ID"
// and "NO_TAX_ID_REASON" (as the program's lists do, an empty value leaves no line).
QStringList SubmissionVariables(TTessaronQuote& quote, const TWCRIBEntries& entries);

// Answers one request of the script:
//   "TESSARON_GET_CLASS_COUNT"  "WC_CLASS_COUNT" in dataOut: the number of active classes;
//   "TESSARON_GET_CLASS"        the class export (kind 101) into dataOut for the class
//                               "WC_CLASS_INDEX" names (from 1; read from dataOut, else
//                               dataIn; 0 when not a number);
//   "SHOW_COMPLETE"             the after-submission dialog; when it asks to close,
//                               "CLOSE_UI" = "1" in both lists;
//   anything else               nothing.
// Nothing is let out: a failure is shown to the agent.
void AnswerBureauRequest(TTessaronQuote& quote, IWebServices& web, TAppInfo* appInfo, const QString& request,
                         QStringList& dataIn, QStringList& dataOut);
