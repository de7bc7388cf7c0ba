#pragma once
// Small tables made by the tests themselves.
#include <gtest/gtest.h>

#include <QFile>
#include <memory>

#include "TempFolder.h"
#include "platform/DbfFormat.h"
#include "platform/XBaseConnection.h"
#include "platform/XBaseTable.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace xbase_test {

// CUST: ID C(6), NAME C(12), AMOUNT N(10,2), COUNT N(5), RATE F(8,3), ACTIVE L, SINCE D.
inline std::vector<xbase::FieldSpec> customerFields() {
  return {{"ID", 'C', 6, 0},   {"NAME", 'C', 12, 0}, {"AMOUNT", 'N', 10, 2}, {"COUNT", 'N', 5, 0},
          {"RATE", 'F', 8, 3}, {"ACTIVE", 'L', 1, 0}, {"SINCE", 'D', 8, 0}};
}

inline QByteArray readFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

inline void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

class XBaseTest : public ::testing::Test {
 protected:
  QString table(const QString& name = "CUST.DBF") { return tmp.file(name); }

  // Creates the customer table with rows (id, name, amount) and returns it open.
  std::unique_ptr<xbase::Table> customers(const std::vector<std::tuple<QString, QString, double>>& rows,
                                          const QString& name = "CUST.DBF") {
    EXPECT_EQ(xbase::createTable(table(name), customerFields()), xbase::kSuccess);
    auto t = db.open(table(name));
    EXPECT_TRUE(t) << db.errorMessage().toStdString();
    if (!t) return t;
    for (const auto& [id, who, amount] : rows) {
      EXPECT_EQ(t->appendBlank(), xbase::kSuccess);
      EXPECT_EQ(t->field("ID")->assign(id), xbase::kSuccess);
      EXPECT_EQ(t->field("NAME")->assign(who), xbase::kSuccess);
      EXPECT_EQ(t->field("AMOUNT")->assignDouble(amount), xbase::kSuccess);
    }
    EXPECT_EQ(t->flush(), xbase::kSuccess);
    return t;
  }

  // Every value of a field in the table's current order.
  static std::vector<QString> column(xbase::Table& t, const QString& field) {
    std::vector<QString> out;
    for (int rc = t.top(); rc == xbase::kSuccess && !t.eof(); rc = t.skip(1))
      out.push_back(t.field(field)->text().trimmed());
    return out;
  }

  TempFolder tmp;
  xbase::Connection db;
};

}  // namespace xbase_test
