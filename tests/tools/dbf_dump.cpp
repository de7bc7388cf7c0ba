// dbf-dump TABLE [TAG KEY]: prints a table's header, fields, records (with their deletion
// marks) and tags; with a tag and a key, only the records the key finds, in tag order.
// A tool for looking: the table is opened for reading only, so nothing of it is ever
// written (a stale index is read around in memory), and every byte of a field is shown,
// control bytes such as NUL by their pictures.
#include <cstdio>
#include <string>

#include "platform/CodePage.h"
#include "platform/DbfFormat.h"
#include "platform/XBaseConnection.h"
#include "platform/XBaseTable.h"

namespace {

void printRecord(xbase::Table& t) {
  std::string line = "record " + std::to_string(t.recNo()) + (t.deleted() ? " * |" : "   |");
  for (int i = 0; i < t.fieldCount(); ++i) line += platform::visibleText(t.fieldAt(i)->str()).toStdString() + "|";
  std::puts(line.c_str());
}

int failed(const xbase::Connection& db) {
  std::fprintf(stderr, "%s\n", db.errorMessage().toStdString().c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4) {
    std::fprintf(stderr, "usage: dbf-dump TABLE [TAG KEY]\n");
    return 2;
  }
  xbase::Connection db;
  db.readOnly(1);
  auto t = db.open(QString::fromLocal8Bit(argv[1]));
  if (!t) return failed(db);
  if (argc == 4) {
    xbase::Tag* tag = t->tag(QString::fromLocal8Bit(argv[2]));
    if (!tag) return failed(db);
    t->selectTag(tag);
    const QString key = QString::fromLocal8Bit(argv[3]);
    int found = 0;
    int rc = t->seek(key);
    for (; rc == xbase::kSuccess; rc = t->seekNext(key), ++found) printRecord(*t);
    if (rc < 0) return failed(db);
    std::printf("found %d\n", found);
    return 0;
  }
  const long records = t->recCount();
  std::printf("records %ld\nheader-length %d\nrecord-length %d\n", records, t->headerLength(), t->recordLength());
  if (t->recordsMissing() > 0)
    std::printf("header counts %ld records, the file holds %ld\n", records + long(t->recordsMissing()), records);
  if (!t->headerDamage().isEmpty()) std::printf("header-damaged %s\n", t->headerDamage().toStdString().c_str());
  const int page = xbase::dbf::codePageOf(t->languageDriver());
  std::printf("code-page %s (language driver 0x%02X)\n",
              page ? std::to_string(page).c_str() : t->languageDriver() ? "unknown" : "none", t->languageDriver());
  for (int i = 0; i < t->fieldCount(); ++i) {
    const xbase::Field* f = t->fieldAt(i);
    std::printf("field %s %c %d %d\n", f->name().toStdString().c_str(), f->type(), f->len(), f->decimals());
  }
  int rc = t->top();
  for (; rc == xbase::kSuccess; rc = t->skip(1)) printRecord(*t);
  if (rc < 0) return failed(db);
  for (xbase::Tag* tag : t->tags()) std::printf("tag %s %s\n", tag->name().toStdString().c_str(), tag->expression().toStdString().c_str());
  if (!t->indexProblem().isEmpty()) std::printf("index-problem %s\n", t->indexProblem().toStdString().c_str());
  return 0;
}
