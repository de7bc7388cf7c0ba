/*
 * Rebuilds each description and pattern pair as one Qt filter. For example, "Text
 * (*.txt)|*.txt;*.log" becomes "Text (*.txt *.TXT *.log *.LOG)".
 */
#include "controls/FileFilter.h"

#include <QRegularExpression>
#include <QStringList>

namespace kit {

QString QtFileFilter(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList out;
  // A lone description still counts as a pair and matches every file, so "Text" gives "Text (*)";
  // an unpaired part after a complete pair is dropped.
  for (qsizetype i = 0; i + 1 < parts.size() || (i < parts.size() && i == 0); i += 2) {
    QString description = parts.at(i).trimmed();
    const QString patterns = parts.value(i + 1, QStringLiteral("*.*"));
    QStringList qtPatterns;
    for (QString pattern : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      pattern = pattern.trimmed();
      if (pattern == QLatin1String("*.*") || pattern == QLatin1String("*")) {
        if (!qtPatterns.contains(QStringLiteral("*"))) qtPatterns << QStringLiteral("*");
        continue;
      }
      // A pattern without letters, such as "*.123", is the same in both cases and is added once.
      for (const QString& p : {pattern.toLower(), pattern.toUpper()})
        if (!qtPatterns.contains(p)) qtPatterns << p;
    }
    // The description's own pattern list gives way to the one Qt reads.
    description.remove(QRegularExpression(QStringLiteral("\\s*\\([^()]*\\)\\s*$")));
    out << QStringLiteral("%1 (%2)").arg(description, qtPatterns.join(QLatin1Char(' ')));
  }
  return out.join(QStringLiteral(";;"));
}

}  // namespace kit
