#pragma once
// Reads little-endian values and length-prefixed texts from a byte buffer; a read past
// the end sets Short and gives zeros.
#include <QByteArray>
#include <QString>

class TBinaryCursor {
 public:
  explicit TBinaryCursor(const QByteArray& bytes) : bytes_(bytes) {}

  quint8 Byte();
  quint16 U16();
  qint32 I32();
  // A length byte and a room of maxLength characters (Windows-1252); the length is
  // clamped to the room, and the whole room is passed.
  QString ShortString(int maxLength);
  void Skip(int count);
  bool Has(int count) const { return position_ + count <= int(bytes_.size()); }
  int Position() const { return position_; }
  void Seek(int position) { position_ = position; }
  bool Short() const { return short_; }

 private:
  const QByteArray& bytes_;
  int position_ = 0;
  bool short_ = false;
};
