// libFuzzer target over the table and index readers. An input is a table file and an
// index file: 4 bytes (little-endian) giving the table's length, the table, then the index.
// The engine must refuse or read whatever it gets: never crash, hang or overrun.
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/XBaseConnection.h"
#include "platform/XBaseTable.h"

namespace {

const QString& folder() {
  static const QString dir = [] {
    QString d = QString::fromLocal8Bit(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                QString("/xbase-fuzz-%1/").arg(::getpid());
    ::mkdir(d.toLocal8Bit().constData(), 0700);
    return d;
  }();
  return dir;
}

void put(const QString& name, const uint8_t* data, size_t size) {
  QFile f(folder() + name);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(reinterpret_cast<const char*>(data), qint64(size));
}

void walk(xbase::Table& t, int limit) {
  int n = 0;
  for (int rc = t.top(); rc == xbase::kSuccess && n < limit; rc = t.skip(1), ++n) {
    for (int i = 0; i < t.fieldCount(); ++i) {
      xbase::Field* f = t.fieldAt(i);
      (void)f->text();
      double d;
      f->toDouble(d);
      (void)f->toInt();
      (void)f->isTrue();
    }
    (void)t.deleted();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  uint32_t dbfLength;
  std::memcpy(&dbfLength, data, 4);
  data += 4;
  size -= 4;
  if (dbfLength > size) dbfLength = uint32_t(size);
  QFile::remove(folder() + "T.mdx");
  put("T.DBF", data, dbfLength);
  if (size > dbfLength) put("T.mdx", data + dbfLength, size - dbfLength);

  xbase::Connection db;
  db.setLockAttempts(1);
  auto t = db.open(folder() + "T.DBF");
  if (!t) return 0;
  (void)t->recCount();
  walk(*t, 200);
  for (xbase::Tag* tag : t->tags()) {
    t->selectTag(tag);
    (void)tag->expression();
    walk(*t, 50);
    for (const char* key : {"", "A", "1", "ZZZZZZZZZZZZZZZZZZZZ"}) {
      int steps = 0;
      for (int rc = t->seek(key); rc == xbase::kSuccess && steps < 50; rc = t->seekNext(key)) ++steps;
    }
    t->skip(-1);
  }
  // The write paths on what was read.
  if (t->appendBlank() == xbase::kSuccess && t->fieldCount() > 0) {
    t->fieldAt(0)->assign("1");
    t->flush();
    t->go(1);
    t->deleteRecord();
    t->flush();
  }
  t->close();
  return 0;
}
