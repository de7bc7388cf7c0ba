// dbf-dump TABLE [TAG KEY]: prints a table's header, fields, records (with their deletion
// marks) and tags; with a tag and a key, only the records the key finds, in tag order.
#include <cstdio>
#include <string>

#include "platform/DbfFormat.h"
#include "platform/XBaseConnection.h"
#include "platform/XBaseTable.h"

namespace {

void printRecord(xbase::Table& t) {
  std::string line = "record " + std::to_string(t.recNo()) + (t.deleted() ? " * |" : "   |");
  for (int i = 0; i < t.fieldCount(); ++i) line += t.fieldAt(i)->text().toStdString() + "|";
  std::puts(line.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4) {
    std::fprintf(stderr, "usage: dbf-dump TABLE [TAG KEY]\n");
    return 2;
  }
  xbase::Connection db;
  auto t = db.open(QString::fromLocal8Bit(argv[1]));
  if (!t) {
    std::fprintf(stderr, "%s\n", db.errorMessage().toStdString().c_str());
    return 1;
  }
  if (argc == 4) {
    xbase::Tag* tag = t->tag(QString::fromLocal8Bit(argv[2]));
    if (!tag) {
      std::fprintf(stderr, "%s\n", db.errorMessage().toStdString().c_str());
      return 1;
    }
    t->selectTag(tag);
    const QString key = QString::fromLocal8Bit(argv[3]);
    int found = 0;
    for (int rc = t->seek(key); rc == xbase::kSuccess; rc = t->seekNext(key), ++found) printRecord(*t);
    std::printf("found %d\n", found);
    return 0;
  }
  std::printf("records %ld\nheader-length %d\nrecord-length %d\n", t->recCount(), t->headerLength(), t->recordLength());
  const int page = xbase::dbf::codePageOf(t->languageDriver());
  std::printf("code-page %s (language driver 0x%02X)\n",
              page ? std::to_string(page).c_str() : t->languageDriver() ? "unknown" : "none", t->languageDriver());
  for (int i = 0; i < t->fieldCount(); ++i) {
    const xbase::Field* f = t->fieldAt(i);
    std::printf("field %s %c %d %d\n", f->name().toStdString().c_str(), f->type(), f->len(), f->decimals());
  }
  int rc = t->top();
  for (; rc == xbase::kSuccess; rc = t->skip(1)) printRecord(*t);
  if (rc < 0) {
    std::fprintf(stderr, "%s\n", db.errorMessage().toStdString().c_str());
    return 1;
  }
  for (xbase::Tag* tag : t->tags()) std::printf("tag %s %s\n", tag->name().toStdString().c_str(), tag->expression().toStdString().c_str());
  if (!t->indexProblem().isEmpty()) std::printf("index-problem %s\n", t->indexProblem().toStdString().c_str());
  return 0;
}
