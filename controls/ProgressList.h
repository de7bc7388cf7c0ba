#pragma once
// Which properties of a progress control hold its maximum, minimum and position, by
// control class, so that a file copy can drive any registered progress control by name.
// Registered from the start: QProgressBar with "maximum", "minimum" and "value".
#include <QList>
#include <QString>
#include <QtGlobal>

class QObject;
struct QMetaObject;

class TProgressList {
 public:
  enum class Part { Max, Min, Position };

  // The one list of the process.
  static TProgressList& Instance();

  // Registers a class; a later entry wins over an earlier one for the same control.
  void Add(const QMetaObject* controlClass, const QString& maxProp, const QString& minProp,
           const QString& positionProp);
  // Sets the part on the control through the last entry whose class the control is or
  // descends from; false for no control, no entry, or a property missing or not numeric.
  bool SetProperty(QObject* control, Part part, qint64 value) const;

 private:
  TProgressList();
  struct Entry {
    const QMetaObject* controlClass;
    QString props[3];
  };
  QList<Entry> entries_;
};

namespace kit {

bool SetProgressMax(QObject* control, qint64 value);
bool SetProgressMin(QObject* control, qint64 value);
bool SetProgressValue(QObject* control, qint64 value);

}  // namespace kit
