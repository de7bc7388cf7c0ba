#pragma once
// The names of the result codes of a real-time rating exchange.
#include <QString>

enum TRealTimeResult : unsigned char {
  rtrQuoted = 1,
  rtrNotQuoted,
  rtrAuthenticationError,
  rtrValidationError,
  rtrTimeoutError,
  rtrRTRError,
  rtrWICError,
  rtrWICAuthenticationError,
  rtrResponseValidationError,
  rtrRTRMaintenance,
};

// "Quoted" for 1 ... "RTRMaintenance" for 10; "Undefined" for 0 and above 10.
QString RealTimeResultText(unsigned char code);
