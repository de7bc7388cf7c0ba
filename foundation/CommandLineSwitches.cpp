/*
 * Finds switch words in the program's arguments, taken from a list set by the program or else from
 * the running application.
 */
#include "foundation/CommandLineSwitches.h"

#include <QCoreApplication>
#include <optional>

namespace {
// The optional tells a list set to empty, which is used as it is, from no list set.
std::optional<QStringList>& setArguments() {
  static std::optional<QStringList> arguments;
  return arguments;
}
}  // namespace

void SetProgramArguments(const QStringList& arguments) { setArguments() = arguments; }

void ClearProgramArguments() { setArguments().reset(); }

QStringList ProgramArguments() {
  if (setArguments()) return *setArguments();
  // Without an application object there are no arguments to read, so the result is empty.
  if (QCoreApplication::instance()) return QCoreApplication::arguments().mid(1);
  return {};
}

bool GetSwitchValue(const QString& switchName, QString& value) {
  const QStringList arguments = ProgramArguments();
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    if (arguments[i].compare(switchName, Qt::CaseInsensitive) != 0) continue;
    QStringList parts;
    // "Integrate a b /x" gives "a b"; a switch followed directly by "/x" gives "".
    for (qsizetype j = i + 1; j < arguments.size() && !arguments[j].startsWith(QLatin1Char('/')); ++j)
      parts << arguments[j];
    value = parts.join(QLatin1Char(' ')).trimmed();
    return true;
  }
  return false;
}

bool HasSwitch(const QString& switchName) {
  QString value;
  return GetSwitchValue(switchName, value);
}
