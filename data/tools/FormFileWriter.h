#pragma once
// Writes the binary files of a form: the fields (.crf) and the rules (.lgc), from records
// or from their readable lists (data/forms/README.md describes them). The build writes the
// shipped forms with it and the tests their fixtures.
#include <QByteArray>
#include <QString>
#include <vector>

#include "foundation/Exception.h"

namespace formfiles {

class EFormSource : public Exception {
 public:
  using Exception::Exception;
};

// One field record; coordinates as the .crf holds them (horizontal 1/1000 inch, vertical
// 1/600 inch).
struct FieldRecord {
  int number = 0;
  int page = 1;
  int kind = 0;  // 0 text, 1 check box, 2 radio button, 3 circle box
  int linked = 0;
  QString name;
  int left = 0, top = 0, right = 0, bottom = 0;
  int originX = 0, originY = 0;
  bool required = false;
  QString description;
  int maxLength = 0;
  bool autoAdvance = false;
  int caseConversion = 0;
  int filter = 0;
  QString label;
  // Written as the record size (0: the file's size); lets tests write odd records.
  int recordSize = 0;
  // Written as the name's length byte when not negative (tests of damaged files).
  int nameLengthByte = -1;
};

struct RuleRecord {
  QString name;
  int kind = 0;  // 0 at least one, 1 if any then all
  std::vector<int> fields;
};

// recordSize 56, 158, 166 or 198 writes those parts; another size writes a base padded
// to it.
QByteArray fieldFileBytes(const std::vector<FieldRecord>& fields, int recordSize = 198);
QByteArray logicFileBytes(const std::vector<RuleRecord>& rules);

// The readable lists; raise EFormSource naming the file and line.
std::vector<FieldRecord> readFieldList(const QString& path);
std::vector<RuleRecord> readRuleList(const QString& path);

// Copies the .crd files and images of the source folder to the destination and writes
// the .crf and .lgc of every .crd from its .fields and .rules (an empty .lgc without
// rules).
void buildForms(const QString& sourceFolder, const QString& destinationFolder);

}  // namespace formfiles
