/*
 * Cuts a command line into parameters by scanning it from left to right. GetParamStr does the
 * reading; the other functions call it repeatedly, passing each returned index back in, and stop
 * at the first empty parameter.
 */
#include "controls/CommandLineParams.h"

namespace kit {

namespace {
bool isBlankOrControl(QChar c) { return c.unicode() <= 32; }
}  // namespace

int GetParamStr(const QString& commandLine, int from, QString& param) {
  const int len = int(commandLine.size());
  int i = from < 0 ? 0 : from;
  for (;;) {
    while (i < len && isBlankOrControl(commandLine[i])) ++i;
    // An empty quoted parameter ("") is no parameter.
    if (i + 1 < len && commandLine[i] == QLatin1Char('"') && commandLine[i + 1] == QLatin1Char('"'))
      i += 2;
    else
      break;
  }
  // From here an empty result can only mean that the line is used up, since empty quoted pairs
  // were skipped above; callers rely on that to stop.
  param.clear();
  while (i < len && !isBlankOrControl(commandLine[i])) {
    if (commandLine[i] == QLatin1Char('"')) {
      // Quotes may open in mid-parameter: a"b c"d reads as ab cd, and an unclosed one runs to the
      // end of the line.
      ++i;
      while (i < len && commandLine[i] != QLatin1Char('"')) param += commandLine[i++];
      if (i < len) ++i;
    } else {
      param += commandLine[i++];
    }
  }
  return i;
}

int ParamCountFromCommandLine(const QString& commandLine) {
  int count = 0;
  QString param;
  for (int i = GetParamStr(commandLine, 0, param); !param.isEmpty(); i = GetParamStr(commandLine, i, param)) ++count;
  return count;
}

QString ParamStrFromCommandLine(int index, const QString& commandLine) {
  QString param;
  int i = 0;
  for (int n = 0; n <= index; ++n) {
    i = GetParamStr(commandLine, i, param);
    if (param.isEmpty()) break;
  }
  return index < 0 ? QString() : param;
}

void SplitCommandLine(const QString& commandLine, QString& programName, QString& params) {
  params.clear();
  int i = GetParamStr(commandLine, 0, programName);
  QString param;
  for (i = GetParamStr(commandLine, i, param); !param.isEmpty(); i = GetParamStr(commandLine, i, param)) {
    if (!params.isEmpty()) params += QLatin1Char(' ');
    params += param.contains(QLatin1Char(' ')) ? QLatin1Char('"') + param + QLatin1Char('"') : param;
  }
}

}  // namespace kit
