#pragma once
// Splitting a command line into parameters. A parameter is a run of characters above the
// blank; a double quote opens a stretch in which blanks belong to the parameter, and the
// quotes themselves are dropped. Parameter 0 is the program.
#include <QString>

namespace kit {

// Reads the parameter that starts at or after from (0-based) into param; answers the index
// just past it. param is empty when no parameter is left.
int GetParamStr(const QString& commandLine, int from, QString& param);
// Number of parameters, the program (parameter 0) included.
int ParamCountFromCommandLine(const QString& commandLine);
// Parameter index (0 = the program); empty beyond the last.
QString ParamStrFromCommandLine(int index, const QString& commandLine);
// The program, and the other parameters joined by one blank, each holding a blank wrapped
// in double quotes again.
void SplitCommandLine(const QString& commandLine, QString& programName, QString& params);

}  // namespace kit
