/*
 * Reads forward through a buffer it does not own. A failed read moves to the end, so following
 * reads fail too and one check of Short() after a run is enough.
 */
#include "output/forms/BinaryCursor.h"

#include "platform/CodePage.h"

quint8 TBinaryCursor::Byte() {
  if (!Has(1)) {
    short_ = true;
    position_ = int(bytes_.size());
    return 0;
  }
  return quint8(bytes_[position_++]);
}

quint16 TBinaryCursor::U16() {
  const quint16 low = Byte();
  return quint16(low | (quint16(Byte()) << 8));
}

qint32 TBinaryCursor::I32() {
  const quint32 low = U16();
  return qint32(low | (quint32(U16()) << 16));
}

QString TBinaryCursor::ShortString(int maxLength) {
  const int length = qMin(int(Byte()), maxLength);
  // The full room must be present, even for a shorter text.
  if (!Has(maxLength)) {
    short_ = true;
    position_ = int(bytes_.size());
    return QString();
  }
  const QString text = platform::fromWindows1252(bytes_.mid(position_, length));
  position_ += maxLength;
  return text;
}

void TBinaryCursor::Skip(int count) {
  if (!Has(count)) {
    short_ = true;
    position_ = int(bytes_.size());
    return;
  }
  position_ += count;
}
