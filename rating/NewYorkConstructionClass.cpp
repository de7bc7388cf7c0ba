#include "rating/NewYorkConstructionClass.h"

#include <QStringList>

QString TNewYorkConstructionClass::GetEntrySeparator(int index) const {
  return index == 2 ? QStringLiteral(" and ") : QString();
}

QString TNewYorkConstructionClass::GetEntryName(int index) const {
  QString name;
  switch (index) {
    case 1:
      name = QStringLiteral("Territory 1 - The Bronx, Kings, New York, Queens and Richmond");
      break;
    case 2:
      name = QStringLiteral("Territory 2 - Duchess, Nassau, Orange, Putnam, Rockland, Suffolk and Westchester");
      break;
    case 3:
      name = QStringLiteral("Territory 3 - All other Counties");
      break;
    case 4:
      name = QStringLiteral("Residential Payroll");
      break;
    default:
      break;
  }
  return name.left(EntryNameLength);
}

QStringList TNewYorkConstructionClass::GetEntryLabelLines(int index) const {
  const QString name = GetEntryName(index);
  const QString separator = GetEntrySeparator(index);
  const qsizetype at = separator.isEmpty() ? -1 : name.indexOf(separator);
  if (at < 0) return {name, QString()};
  return {name.left(at), name.mid(at)};
}
