/*
 * Keeps a table from control class to property names and writes progress numbers through Qt's
 * meta-object system, so callers need not know the control's type. The kit functions pass their
 * value to SetProperty on the shared list, which picks the entry, looks up the named property and
 * converts the value to suit it.
 */
#include "controls/ProgressList.h"

#include <QMetaProperty>
#include <QObject>
#include <QProgressBar>
#include <climits>

TProgressList& TProgressList::Instance() {
  static TProgressList list;
  return list;
}

TProgressList::TProgressList() {
  Add(&QProgressBar::staticMetaObject, QStringLiteral("maximum"), QStringLiteral("minimum"), QStringLiteral("value"));
}

void TProgressList::Add(const QMetaObject* controlClass, const QString& maxProp, const QString& minProp,
                        const QString& positionProp) {
  // The order of the names must match Part, whose value is the index into props.
  entries_.append({controlClass, {maxProp, minProp, positionProp}});
}

bool TProgressList::SetProperty(QObject* control, Part part, qint64 value) const {
  if (!control) return false;
  // Backwards, so a class added later, say one derived from QProgressBar, is found before the
  // built-in entry.
  for (qsizetype i = entries_.size() - 1; i >= 0; --i) {
    const Entry& entry = entries_.at(i);
    if (!control->metaObject()->inherits(entry.controlClass)) continue;
    const QMetaObject* meta = control->metaObject();
    const int index = meta->indexOfProperty(entry.props[int(part)].toLatin1().constData());
    // The first matching entry decides: a missing property ends the search without trying older
    // entries.
    if (index < 0) return false;
    const QMetaProperty property = meta->property(index);
    switch (property.metaType().id()) {
      case QMetaType::Int:
        // Clamped rather than cut off: 3000000000 becomes 2147483647 instead of wrapping to a
        // negative number.
        return property.write(control, int(qBound(qint64(INT_MIN), value, qint64(INT_MAX))));
      case QMetaType::UInt:
        return property.write(control, uint(qBound(qint64(0), value, qint64(UINT_MAX))));
      case QMetaType::LongLong:
      case QMetaType::ULongLong:
      case QMetaType::QVariant:
        return property.write(control, value);
      case QMetaType::Double:
      case QMetaType::Float:
        return property.write(control, double(value));
      default:
        return false;
    }
  }
  return false;
}

namespace kit {

bool SetProgressMax(QObject* control, qint64 value) {
  return TProgressList::Instance().SetProperty(control, TProgressList::Part::Max, value);
}
bool SetProgressMin(QObject* control, qint64 value) {
  return TProgressList::Instance().SetProperty(control, TProgressList::Part::Min, value);
}
bool SetProgressValue(QObject* control, qint64 value) {
  return TProgressList::Instance().SetProperty(control, TProgressList::Part::Position, value);
}

}  // namespace kit
