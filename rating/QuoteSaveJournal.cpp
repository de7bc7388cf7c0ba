#include "rating/QuoteSaveJournal.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <cerrno>
#include <cstring>

#include "platform/Paths.h"
#include "platform/XBaseConnection.h"
#include "rating/FileLock.h"
#include "rating/QuoteStoreError.h"

namespace {

constexpr quint32 kMagic = 0x4b515331;  // "KQS1"

using TRowList = std::vector<QVariantList>;

QDataStream& operator<<(QDataStream& out, const TRowList& rows) {
  out << quint32(rows.size());
  for (const QVariantList& row : rows) out << row;
  return out;
}

QDataStream& operator>>(QDataStream& in, TRowList& rows) {
  quint32 count = 0;
  in >> count;
  rows.clear();
  for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
    QVariantList row;
    in >> row;
    rows.push_back(row);
  }
  return in;
}

QByteArray serialize(const TStoredQuoteRows& rows) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setVersion(QDataStream::Qt_6_0);
  out << kMagic << rows.QuoteID << rows.CustNum << rows.HasCustomer << rows.Customer << rows.HasPlan << rows.Plan
      << rows.Headers << rows.Controls << rows.Classes << rows.Deviations << rows.Entries << rows.Misc << kMagic;
  return bytes;
}

bool deserialize(const QByteArray& bytes, TStoredQuoteRows& rows) {
  QDataStream in(bytes);
  in.setVersion(QDataStream::Qt_6_0);
  quint32 magic = 0, end = 0;
  in >> magic;
  if (magic != kMagic) return false;
  in >> rows.QuoteID >> rows.CustNum >> rows.HasCustomer >> rows.Customer >> rows.HasPlan >> rows.Plan >>
      rows.Headers >> rows.Controls >> rows.Classes >> rows.Deviations >> rows.Entries >> rows.Misc >> end;
  return in.status() == QDataStream::Ok && end == kMagic;
}

bool writeAll(int fd, const QByteArray& bytes) {
  if (::ftruncate(fd, 0) != 0) return false;
  qint64 done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), off_t(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += n;
  }
  return ::fsync(fd) == 0;
}

QByteArray readAll(int fd) {
  QByteArray bytes;
  char buffer[65536];
  off_t offset = 0;
  for (;;) {
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes.append(buffer, n);
    offset += n;
  }
  return bytes;
}

bool removeFile(const TFileLock& lock) { return ::unlink(lock.FileName().toLocal8Bit().constData()) == 0; }

// The journals of the folder matching the pattern. A link is never one of them (a journal
// is only ever made new), nor is a FIFO or anything else that is not a file.
QStringList journalNames(const QDir& folder, const QString& pattern = QStringLiteral("qsave*.jnl")) {
  return folder.entryList({pattern}, QDir::Files | QDir::NoSymLinks);
}

// The lock of a journal of the folder that no running save holds (held: a save still
// running in another copy), and that still lies under its name (gone: it ended, or another
// copy recovered it); none otherwise, nor for a file the program never makes there (one
// with other names: a hard link).
std::unique_ptr<TFileLock> unheldJournal(const QDir& folder, const QString& name) {
  std::unique_ptr<TFileLock> lock;
  try {
    lock = std::make_unique<TFileLock>(folder.filePath(name), TFileLock::TWait::Once);
  } catch (const EQuoteStoreError&) {
    return nullptr;
  }
  if (!lock->Locked() || !lock->StillNamed()) return nullptr;
  return lock;
}

// Puts the rows of an unfinished save back. Raises EQuoteSaveNotUndone when a write failed
// for want of space: the journal then stays until space is freed.
void putBack(const QString& journalName, TTessaronCustDBO& store, const TStoredQuoteRows& rows) {
  xbase::clearWriteFailure();
  try {
    store.WriteQuoteRows(rows);
    store.FlushAll();
  } catch (const Exception&) {
    const int failure = xbase::lastWriteFailure();
    if (failure != ENOSPC && failure != EDQUOT) throw;
    const QString folder = QFileInfo(journalName).path() + QLatin1Char('/');
    throw EQuoteSaveNotUndone(TQuoteSaveJournal::NotUndoneMessage(folder, {rows.QuoteID}), {rows.QuoteID});
  }
}

}  // namespace

QString TQuoteSaveJournal::FileNameOf(const QString& quoteFolder, qint32 quoteID) {
  return quoteFolder + QStringLiteral("qsave") + QString::number(quoteID) + QStringLiteral(".jnl");
}

namespace {

// The quote's journal lock, once a save of the quote running in another copy has ended;
// the rows of an unfinished one are put back.
std::unique_ptr<TFileLock> lockQuote(const QString& journalName, TTessaronCustDBO& store) {
  std::unique_ptr<TFileLock> lock;
  // A journal removed by another copy while this one waited is not the quote's any more.
  do lock = std::make_unique<TFileLock>(journalName);
  while (!lock->StillNamed());
  TStoredQuoteRows unfinished;
  if (deserialize(readAll(lock->Handle()), unfinished)) putBack(journalName, store, unfinished);
  return lock;
}

}  // namespace

TQuoteSaveJournal::TQuoteSaveJournal(const QString& quoteFolder, TTessaronCustDBO& store, qint32 quoteID,
                                     qint32 custNum)
    : lock_(lockQuote(FileNameOf(quoteFolder, quoteID), store)) {
  if (!writeAll(lock_->Handle(), serialize(store.ReadQuoteRows(quoteID, custNum)))) {
    const int error = errno;
    removeFile(*lock_);
    throw EQuoteStoreError(QStringLiteral("Cannot write ") + platform::shownPath(lock_->FileName()) + QStringLiteral(": ") +
                           QString::fromLocal8Bit(std::strerror(error)));
  }
}

TQuoteSaveJournal::~TQuoteSaveJournal() = default;

TQuoteSaveJournal::TReading::TReading(const QString& quoteFolder, TTessaronCustDBO& store, qint32 quoteID) {
  try {
    lock_ = lockQuote(FileNameOf(quoteFolder, quoteID), store);
  } catch (const EQuoteStoreError&) {
    // A folder that cannot be written holds no journal, and no copy saves into it.
    if (::access(platform::resolveCaseInsensitive(quoteFolder).toLocal8Bit().constData(), W_OK) == 0) throw;
  }
}

TQuoteSaveJournal::TReading::~TReading() {
  // Any rows it held are back in the tables. (One left behind is empty, and dropped unread.)
  if (lock_) removeFile(*lock_);
}

void TQuoteSaveJournal::Commit() {
  if (!lock_) return;
  // A journal left behind would put the rows as they were before this save back. One
  // that cannot be removed is emptied instead (an empty journal is dropped unread).
  if (!removeFile(*lock_) && !(::ftruncate(lock_->Handle(), 0) == 0 && ::fsync(lock_->Handle()) == 0)) {
    const int error = errno;
    throw EQuoteStoreError(QStringLiteral("Cannot remove ") + platform::shownPath(lock_->FileName()) + QStringLiteral(": ") +
                           QString::fromLocal8Bit(std::strerror(error)));
  }
  lock_.reset();
}

bool TQuoteSaveJournal::AnyLeft(const QString& quoteFolder) {
  return !journalNames(QDir(platform::resolveCaseInsensitive(quoteFolder))).isEmpty();
}

bool TQuoteSaveJournal::AnyUnfinished(const QString& quoteFolder) {
  const QDir folder(platform::resolveCaseInsensitive(quoteFolder));
  for (const QString& name : journalNames(folder)) {
    const auto lock = unheldJournal(folder, name);
    if (!lock) continue;
    struct stat st {};
    if (::fstat(lock->Handle(), &st) == 0 && st.st_size == 0) {
      removeFile(*lock);
      continue;
    }
    return true;
  }
  return false;
}

int TQuoteSaveJournal::Recover(const QString& quoteFolder, TTessaronCustDBO& store, qint32 onlyQuote) {
  const QDir folder(platform::resolveCaseInsensitive(quoteFolder));
  const QString pattern = onlyQuote > 0 ? QFileInfo(FileNameOf(QString(), onlyQuote)).fileName()
                                        : QStringLiteral("qsave*.jnl");
  int recovered = 0;
  QList<qint32> notUndone;
  for (const QString& name : journalNames(folder, pattern)) {
    const auto lock = unheldJournal(folder, name);
    if (!lock) continue;
    TStoredQuoteRows rows;
    if (deserialize(readAll(lock->Handle()), rows)) {
      try {
        putBack(lock->FileName(), store, rows);
      } catch (const EQuoteSaveNotUndone& e) {
        notUndone << e.Quotes();
        continue;
      }
      ++recovered;
    }
    removeFile(*lock);
  }
  if (!notUndone.isEmpty()) throw EQuoteSaveNotUndone(NotUndoneMessage(quoteFolder, notUndone), notUndone);
  return recovered;
}

QString TQuoteSaveJournal::NotUndoneMessage(const QString& quoteFolder, const QList<qint32>& quotes) {
  QStringList paragraphs;
  for (const qint32 quote : quotes)
    paragraphs << QStringLiteral("The disk is full: the interrupted save of quote %1 cannot be undone, and quote %1 "
                                 "cannot be read or saved until it is.  Free space on the disk that holds %2; the "
                                 "interrupted save of quote %1 is then undone the next time a quote is read or saved.")
                      .arg(quote)
                      .arg(platform::shownPath(platform::resolveCaseInsensitive(quoteFolder)));
  return paragraphs.join(QStringLiteral("\r\n\r\n"));
}

int TQuoteSaveJournal::DropAll(const QString& quoteFolder) {
  const QDir folder(platform::resolveCaseInsensitive(quoteFolder));
  int dropped = 0;
  for (const QString& name : journalNames(folder)) {
    const auto lock = unheldJournal(folder, name);
    if (!lock) continue;
    removeFile(*lock);
    ++dropped;
  }
  return dropped;
}
