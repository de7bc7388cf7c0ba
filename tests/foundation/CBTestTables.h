#pragma once
// Small tables for the xBase layer's tests, made in a test's own folder.
#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <vector>

#include "foundation/CBDatabase.h"
#include "foundation/CBTable.h"
#include "platform/DbfFormat.h"

namespace cbtest {

// A customer-like table: every field type the layer reads and writes.
inline std::vector<xbase::FieldSpec> customerFields() {
  return {{"NAME", 'C', 10, 0},  {"CODE", 'C', 4, 0},   {"NUM", 'N', 6, 0},
          {"AMOUNT", 'N', 10, 2}, {"ACTIVE", 'L', 1, 0}, {"SINCE", 'D', 8, 0}};
}

inline TCBTagList customerTags() {
  TCBTagInfo byName;
  byName.Name = "NAME_TAG";
  byName.Expression = "NAME";
  TCBTagInfo byCode;
  byCode.Name = "CODE_NAME";
  byCode.Expression = "CODE+NAME";
  return {byName, byCode};
}

// Creates folder + file with the fields and builds its index with the tags.
inline void makeTable(const QString& folder, const QString& file, const std::vector<xbase::FieldSpec>& fields,
                      const TCBTagList& tags = {}) {
  QString error;
  ASSERT_EQ(xbase::createTable(folder + file, fields, &error), 0) << error.toStdString();
  if (tags.empty()) return;
  auto db = TCBDatabase::CreateDatabase<TCBDatabase>();
  int id = 0;
  db->AddTable(file, folder, id, false).CreateIndex(tags);
}

// Appends one customer row and flushes.
inline void addCustomer(TCBTable& t, const QString& name, const QString& code, int num = 0) {
  t.Append();
  t.PutString("NAME", name);
  t.PutString("CODE", code);
  t.PutInteger("NUM", num);
  t.Flush();
}

// Every NAME in the table's current order from the first record.
inline QStringList names(TCBTable& t) {
  QStringList out;
  for (t.First(); !t.Eof(); t.Next()) out << t.GetString("NAME").trimmed();
  return out;
}

}  // namespace cbtest
