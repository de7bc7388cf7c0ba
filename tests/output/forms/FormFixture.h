#pragma once
// A small form written into a test folder: its .crd text, its fields and rules through
// the writer the build uses.
#include <QFile>
#include <QString>
#include <vector>

#include "FormFileWriter.h"
#include "TempFolder.h"

class FormFixture {
 public:
  FormFixture& Crd(const QByteArray& text) {
    crd_ = text;
    return *this;
  }
  // A field of the kind on the page, its bounds in page units (the .crf stores top and
  // bottom in 1/600 inch).
  FormFixture& Field(int number, int page, int kind, const QString& name, int linked = 0, int left = 1000,
                     int top = 1000, int right = 3000, int bottom = 1150) {
    formfiles::FieldRecord field;
    field.number = number;
    field.page = page;
    field.kind = kind;
    field.name = name;
    field.linked = linked;
    field.left = left;
    field.right = right;
    field.top = top * 6 / 10;
    field.bottom = bottom * 6 / 10;
    field.originX = left + 20;
    field.originY = field.top;
    fields_.push_back(field);
    return *this;
  }
  formfiles::FieldRecord& Last() { return fields_.back(); }
  FormFixture& Rule(int kind, const QString& name, std::vector<int> numbers) {
    rules_.push_back({name, kind, std::move(numbers)});
    return *this;
  }
  // Writes form "t" and gives the folder.
  QString Write() {
    put(QStringLiteral("t.crd"), crd_);
    put(QStringLiteral("t.crf"), formfiles::fieldFileBytes(fields_));
    put(QStringLiteral("t.lgc"), formfiles::logicFileBytes(rules_));
    return folder_.path();
  }

 private:
  void put(const QString& name, const QByteArray& bytes) {
    QFile file(folder_.file(name));
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
  }
  TempFolder folder_;
  QByteArray crd_ = "SIDE 1\nSHADING\nLINES/BOXES\nFORM TEXT\n";
  std::vector<formfiles::FieldRecord> fields_;
  std::vector<formfiles::RuleRecord> rules_;
};
