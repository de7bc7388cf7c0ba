#pragma once
// One field of an open table, read and written in the table's current record buffer.
// Text is Windows-1252 in the file; str() gives the stored bytes, text() a QString.
#include <QString>
#include <string_view>

#include "platform/DbfFormat.h"

namespace xbase {

class Table;

class Field {
 public:
  QString name() const { return QString::fromLatin1(desc_->name.data(), qsizetype(desc_->name.size())); }
  char type() const { return desc_->type; }
  int len() const { return desc_->width; }  // fldLen
  int decimals() const { return desc_->decimals; }

  // fldStr: the stored bytes, len() of them, trailing blanks kept.
  std::string_view str() const;
  QString text() const;
  // fldInt / fldLong: the number held (N, F, or C holding digits), decimals dropped.
  int toInt() const;
  long toLong() const;
  // fldDouble2: 0 and the number in out (0 for a blank field).
  int toDouble(double& out) const;
  // fldTrue: 1 for T, t, Y or y in a logical field, else 0.
  int isTrue() const;

  // Writes return 0 or a negative code (the connection then holds the message); a
  // failed write leaves the field as it was.
  // fldAssignN: text of n bytes. Character, date and logical fields take it left-aligned
  // and cut to the field (lastAssignCut() tells); numeric fields take the trimmed text
  // right-aligned and refuse a text too wide.
  int assignN(const char* data, int n);
  int assign(const char* text);  // fldAssign: a null-terminated text
  int assign(const QString& text);
  // fldAssignInt / fldAssignLong / fldAssignDouble: numeric fields get the number
  // right-aligned with the field's decimals; character fields get it left-aligned.
  // A number too wide for its field is refused (kErrFieldWidth).
  int assignInt(int value);
  int assignLong(long value);
  int assignDouble(double value);
  // fldAssignChar: the character, then blanks.
  int assignChar(int c);
  // True when the last text assignment lost characters that did not fit.
  bool lastAssignCut() const { return cut_; }

 private:
  friend class Table;
  Field(Table* table, const FieldDesc* desc) : table_(table), desc_(desc) {}
  char* data();
  const char* data() const;
  int assignNumber(double value, bool whole);
  int refuse(int code, const QString& why);

  Table* table_;
  const FieldDesc* desc_;
  bool cut_ = false;
};

// dbxDateFormat: a stored date (CCYYMMDD) written in a picture of C, Y, M and D letters,
// as "MM/DD/CCYY" gives 03/01/2009. A blank stored date gives "".
QString dateFormat(std::string_view stored, const QString& picture);
// dbxDateInit: a date text read through its picture into the stored form (8 characters).
// 0, or kErrParameter when the text does not hold a valid date (out is then blank).
int dateInit(char out[9], const QString& text, const QString& picture);

}  // namespace xbase
