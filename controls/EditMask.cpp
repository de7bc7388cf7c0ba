/*
 * Translates a mask one picture character at a time, since both notations share letters with
 * different meanings. For example, "!99/99/9999;1;_" becomes "00/00/0000;_". The second part, the
 * keep-literals flag, is not carried over.
 */
#include "controls/EditMask.h"

#include <QStringList>

QString QtInputMask(const QString& editMask) {
  const QStringList parts = editMask.split(QLatin1Char(';'));
  const QString picture = parts.value(0);
  if (picture.isEmpty()) return QString();
  QChar blank = QLatin1Char('_');
  if (parts.size() > 2 && !parts.at(2).isEmpty()) blank = parts.at(2).at(0);

  // Characters Qt reads as mask characters but the edit mask takes as literals.
  static const QString qtSpecial = QStringLiteral("AaNnXx90DdHhBb#><!{}[]\\");
  QString out;
  for (qsizetype i = 0; i < picture.size(); ++i) {
    const QChar c = picture.at(i);
    switch (c.unicode()) {
      // The digits swap places: Qt writes a required digit as 9 and an optional one as 0.
      case '0': out += QLatin1Char('9'); break;
      case '9': out += QLatin1Char('0'); break;
      case 'L': out += QLatin1Char('A'); break;
      case 'l': out += QLatin1Char('a'); break;
      case 'A': out += QLatin1Char('N'); break;
      case 'a': out += QLatin1Char('n'); break;
      case 'C': out += QLatin1Char('X'); break;
      case 'c': out += QLatin1Char('x'); break;
      case '#': out += QLatin1Char('#'); break;
      case '>': out += QLatin1Char('>'); break;
      case '!': break;  // leading blanks: no Qt counterpart
      case '<':
        // "<>" is read as a pair and its second character skipped; otherwise the ">" would switch
        // to upper case.
        if (i + 1 < picture.size() && picture.at(i + 1) == QLatin1Char('>')) {
          out += QLatin1Char('!');
          ++i;
        } else {
          out += QLatin1Char('<');
        }
        break;
      case '\\':
        // The escape is kept only where Qt needs it: "\A" stays "\A", but "\-" becomes "-". A
        // backslash at the very end is dropped.
        if (i + 1 < picture.size()) {
          const QChar next = picture.at(++i);
          if (qtSpecial.contains(next)) out += QLatin1Char('\\');
          out += next;
        }
        break;
      case '_': out += QLatin1Char(' '); break;
      default:
        if (qtSpecial.contains(c)) out += QLatin1Char('\\');
        out += c;
    }
  }
  return out + QLatin1Char(';') + blank;
}
