/*
 * Turns a numeric result code into its name by looking it up in a fixed table.
 */
#include "web/acord/RealTimeResultText.h"

QString RealTimeResultText(unsigned char code) {
  // The order must follow TRealTimeResult, whose values start at 1: code 3 reads names[2],
  // "AuthenticationError".
  static const char* const names[] = {"Quoted",         "NotQuoted", "AuthenticationError",    "ValidationError",
                                      "TimeoutError",   "RTRError",  "WICError", "WICAuthenticationError",
                                      "ResponseValidationError", "RTRMaintenance"};
  if (code < 1 || code > 10) return QStringLiteral("Undefined");
  return QString::fromLatin1(names[code - 1]);
}
