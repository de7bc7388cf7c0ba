#include "platform/XBaseSharedFile.h"

#include <fcntl.h>
#include <setjmp.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>

#include "platform/AtomicWrite.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/XBaseCodes.h"
#include "platform/XBaseFileIo.h"
#include "platform/XBaseFileLock.h"
#include "platform/XBaseIndex.h"
#include "platform/XBaseLimits.h"
#include "platform/XBaseNames.h"

namespace xbase::detail {
namespace {

// The index file: a 64-byte header, the base (every tag with its sorted keys), then a
// journal of key changes appended since the base was written. Checksums guard each part.
// Bytes 24..31 of the header count the table's changes: every change of any process bumps
// it, and the others read it through a shared mapping, without a system call.
// Bytes 32..35 are set while a change is under way and cleared once its keys are written:
// found set (a write failed, or the process died), the keys are rebuilt from the records.
// Bytes 36..51 hold the table file's size and modification time as this engine last left
// it: found otherwise, another program (or a copy) changed the table without keeping the
// index, and the keys are checked against the records.
constexpr char kMagic[8] = {'K', 'L', 'V', 'R', 'M', 'D', 'X', '1'};
constexpr int kIndexHeaderSize = 64;
constexpr int kCheckedHeader = 24;  // bytes under the header checksum
constexpr int kCounterAt = 24;
constexpr int kPendingAt = 32;
constexpr int kTableStampAt = 36;
constexpr std::uint32_t kSuperseded = 1;
constexpr char kOpAdd = '+';
constexpr char kOpRemove = '-';
constexpr char kOpTouch = 't';
// Journal bytes beyond which the index is rewritten whole.
constexpr off_t kJournalLimit = 4 * 1024 * 1024;

std::uint32_t crcTable[256];
bool crcReady = [] {
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    crcTable[i] = c;
  }
  return true;
}();

std::uint32_t crc32(const unsigned char* p, std::size_t n) {
  std::uint32_t c = 0xFFFFFFFFu;
  while (n--) c = crcTable[(c ^ *p++) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

FileStamp stampOf(int fd) {
  struct stat st {};
  FileStamp s;
  if (fd < 0 || ::fstat(fd, &st) != 0) return s;
  s.size = st.st_size;
  s.mtime = std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  s.ctime = std::int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
  return s;
}

// A system failure in plain words.
std::string plainError(int error) {
  switch (error) {
    case ENOENT: return "not found";
    case EACCES:
    case EPERM: return "permission denied";
    case EROFS: return "the file system is read-only";
    case ENOSPC: return "the disk is full";
    default: return std::strerror(error);
  }
}
std::string sysError() { return plainError(errno); }

// Why a file was not opened: what lies under its name, or the failure in plain words.
std::string whyNotOpened(const platform::RegularFile& file) {
  return file.Error() ? plainError(file.Error()) : file.Reason().toStdString();
}

QByteArray local(const QString& path) { return QFile::encodeName(path); }

// A file rewritten whole: the new contents go to a temporary file beside it, which is then
// renamed over it. A link is followed, as every writer of the program follows one: the file
// it names is replaced and the link stays. The temporary file is made new, never opened
// through a link or anything else under its name (a stale one a stopped run left is
// removed first when it is a regular file).
struct Rewrite {
  QByteArray target;  // the file replaced, links followed
  QByteArray temp;
  int fd = -1;
};

bool beginRewrite(const QString& path, const char* suffix, unsigned mode, Rewrite& out, std::string& why) {
  const platform::WriteDestination destination = platform::writeDestination(path);
  if (!destination) {
    why = destination.Reason.toStdString();
    return false;
  }
  out.target = local(destination.Target);
  const QString temp = destination.Target + QLatin1String(suffix);
  out.temp = local(temp);
  platform::RegularFile made = platform::openOwnFile(temp, platform::OwnFile::Fresh, mode);
  if (!made) {
    why = "its temporary file " + platform::shownPath(temp).toStdString() + " cannot be made: " +
          (made.Error() ? plainError(made.Error()) : made.Reason().toStdString());
    return false;
  }
  out.fd = made.Release();
  return true;
}

void dropRewrite(Rewrite& rewrite) {
  if (rewrite.fd >= 0) ::close(rewrite.fd);
  rewrite.fd = -1;
  ::unlink(rewrite.temp.constData());
}

// The table file's stamp as the index header records it.
void putTableStamp(unsigned char* at, const FileStamp& stamp) {
  const std::int64_t size = stamp.size;
  std::memcpy(at, &size, 8);
  std::memcpy(at + 8, &stamp.mtime, 8);
}
bool sameTableStamp(const unsigned char* at, const FileStamp& stamp) {
  std::int64_t size = 0, mtime = 0;
  std::memcpy(&size, at, 8);
  std::memcpy(&mtime, at + 8, 8);
  return size == stamp.size && mtime == stamp.mtime;
}

// Never destroyed: tables still open at exit close through it after statics are gone.
std::map<std::pair<dev_t, ino_t>, std::weak_ptr<SharedFile>>& registry() {
  static auto* files = new std::map<std::pair<dev_t, ino_t>, std::weak_ptr<SharedFile>>;
  return *files;
}

void putBytes(std::vector<unsigned char>& out, const void* p, std::size_t n) {
  const auto* b = static_cast<const unsigned char*>(p);
  out.insert(out.end(), b, b + n);
}
void put32(std::vector<unsigned char>& out, std::uint32_t v) {
  unsigned char b[4];
  dbf::put32(b, v);
  putBytes(out, b, 4);
}
void put16(std::vector<unsigned char>& out, int v) {
  unsigned char b[2];
  dbf::put16(b, v);
  putBytes(out, b, 2);
}

// Reads a byte image with bounds checks.
struct Reader {
  const unsigned char* p;
  std::size_t left;
  bool ok = true;
  const unsigned char* take(std::size_t n) {
    if (!ok || n > left) {
      ok = false;
      return nullptr;
    }
    const unsigned char* r = p;
    p += n;
    left -= n;
    return r;
  }
  std::uint32_t u32() {
    const unsigned char* b = take(4);
    return b ? dbf::get32(b) : 0;
  }
  int u16() {
    const unsigned char* b = take(2);
    return b ? dbf::get16(b) : 0;
  }
  int u8() {
    const unsigned char* b = take(1);
    return b ? *b : 0;
  }
};

// An outside program that shortens the index file in place (copying another file over
// it) takes the mapped header page away, and reading that page raises SIGBUS. Such a read
// is caught and fails; any other SIGBUS goes to the handler there was before.
thread_local sigjmp_buf* mappedReadGuard = nullptr;
struct sigaction busActionBefore {};

void onBusError(int signal, siginfo_t* info, void*) {
  if (mappedReadGuard) siglongjmp(*mappedReadGuard, 1);
  // A fault repeats on return, now under the earlier handler; a sent signal is sent again.
  ::sigaction(SIGBUS, &busActionBefore, nullptr);
  if (info->si_code <= 0) ::raise(signal);
}

void guardMappedReads() {
  static const bool installed = [] {
    struct sigaction action {};
    action.sa_sigaction = onBusError;
    // Not blocked while handled: the jump out leaves the signal mask as it was.
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    return ::sigaction(SIGBUS, &action, &busActionBefore) == 0;
  }();
  (void)installed;
}

// The mapped index header's replaced mark and change counter; false when the page is gone.
bool readMappedHeader(const unsigned char* map, std::uint32_t& superseded, std::uint64_t& counter) {
  sigjmp_buf env;
  if (sigsetjmp(env, 0) != 0) {
    mappedReadGuard = nullptr;
    return false;
  }
  mappedReadGuard = &env;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  superseded = dbf::get32(map + 8);
  counter = __atomic_load_n(reinterpret_cast<const std::uint64_t*>(map + kCounterAt), __ATOMIC_ACQUIRE);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  mappedReadGuard = nullptr;
  return true;
}

}  // namespace

std::shared_ptr<SharedFile> SharedFile::open(const QString& localPath, bool exclusive, bool readOnly,
                                             int lockAttempts, int& code, std::string& why) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    bool replaced = false;
    auto file = openOnce(localPath, exclusive, readOnly, lockAttempts, code, why, replaced);
    if (!replaced) return file;
  }
  code = kErrShared;
  why = "the table keeps being replaced by another process";
  return nullptr;
}

std::shared_ptr<SharedFile> SharedFile::openOnce(const QString& localPath, bool exclusive, bool readOnly,
                                                 int lockAttempts, int& code, std::string& why, bool& replaced) {
  replaced = false;
  // A read-only table (an installed rate book) is read; its writes fail and say so.
  std::string readOnlyWhy = readOnly ? "it was opened for reading only" : "";
  platform::RegularFile opened;
  if (!readOnly) {
    opened = platform::openRegularFile(localPath, platform::FileAccess::ReadWrite);
    if (!opened && (opened.Error() == EACCES || opened.Error() == EROFS || opened.Error() == EPERM))
      readOnlyWhy = whyNotOpened(opened);
  }
  if (!readOnlyWhy.empty()) opened = platform::openRegularFile(localPath, platform::FileAccess::Read);
  if (!opened) {
    code = kErrOpen;
    why = whyNotOpened(opened);
    return nullptr;
  }
  struct stat st {};
  ::fstat(opened.Descriptor(), &st);
  auto& files = registry();
  auto found = files.find({st.st_dev, st.st_ino});
  if (found != files.end()) {
    if (auto shared = found->second.lock()) {
      if (exclusive && shared->readOnly_) {
        code = kErrReadOnly;
        why = "the table cannot be written: " + shared->readOnlyWhy_;
        return nullptr;
      }
      if (exclusive) {
        bool took = false;
        code = shared->takeExclusive(took, why);
        if (code != kSuccess) {
          code = kErrShared;
          return nullptr;
        }
      }
      ++shared->handles_;
      code = kSuccess;
      return shared;
    }
  }

  std::shared_ptr<SharedFile> f(new SharedFile());
  f->path_ = localPath;
  f->lockAttempts = lockAttempts;
  f->readOnly_ = !readOnlyWhy.empty();
  f->readOnlyWhy_ = readOnlyWhy;
  f->fd_ = opened.Release();
  // Exclusive access is asked for to rewrite the table (pack, index): refused at once.
  if (exclusive && f->readOnly_) {
    code = kErrReadOnly;
    why = "the table cannot be written: " + f->readOnlyWhy_;
    return nullptr;
  }
  struct stat own {};
  ::fstat(f->fd_, &own);
  f->dev_ = own.st_dev;
  f->ino_ = own.st_ino;
  // Others may share the table, or it is ours alone.
  code = exclusive ? lockWhole(f->fd_, LockKind::Write, lockAttempts)
                   : lockRange(f->fd_, LockKind::Read, kOpenRegion, 1, lockAttempts);
  if (code != kSuccess) {
    why = code == kLocked ? "another process has the table open exclusively" : "the table cannot be locked";
    code = kErrShared;
    return nullptr;
  }
  // A pack in another process renames a new file over the table's name. Opened just
  // before that, this is the old file: nobody would see its changes again.
  struct stat named {};
  if (::stat(local(localPath).constData(), &named) != 0 || named.st_dev != own.st_dev || named.st_ino != own.st_ino) {
    replaced = true;
    return nullptr;
  }
  if (exclusive) f->exclusiveHolders_ = 1;
  f->handles_ = 1;
  // Nobody may change the file while its header is read.
  bool locked = false;
  if (!exclusive) {
    code = lockChange(f->fd_, LockKind::Read, lockAttempts);
    if (code != kSuccess) {
      why = "the table is being changed by another process";
      code = kErrShared;
      return nullptr;
    }
    locked = true;
  }
  const FileStamp stamp = stampOf(f->fd_);
  unsigned char prefix[dbf::kPrefixSize] = {};
  std::vector<unsigned char> head;
  if (stamp.size >= dbf::kPrefixSize && readAt(f->fd_, prefix, sizeof prefix, 0)) {
    head.resize(dbf::headerReadLength(prefix, stamp.size));
    if (!readAt(f->fd_, head.data(), head.size(), 0)) head.clear();
  }
  why = head.empty() ? std::string("the file is shorter than a table header")
                     : dbf::parseHeader(head.data(), head.size(), stamp.size, f->header_);
  if (!why.empty()) {
    if (locked) lockRange(f->fd_, LockKind::Unlock, kUpdateRegion, 1, 1);
    code = kErrFormat;
    return nullptr;
  }
  if (f->header_.damage.empty()) {
    head.resize(std::size_t(f->header_.headerLength));
    f->headerBytes_ = head;
    const std::int64_t held = (stamp.size - f->header_.headerLength) / f->header_.recordLength;
    f->count_ = std::uint32_t(std::min<std::int64_t>({std::int64_t(f->header_.recordCount), held, kMaxRecords}));
    f->missing_ = std::uint32_t(std::max<std::int64_t>(0, std::int64_t(f->header_.recordCount) - held));
    f->uncounted_ = f->uncountedRecords(f->header_.recordCount, held);
  } else {
    head.resize(dbf::kPrefixSize);
    f->headerBytes_ = head;
    f->markDamaged(f->header_.damage);
  }
  f->dbfStamp_ = stamp;
  f->openIndex();
  if (locked) lockRange(f->fd_, LockKind::Unlock, kUpdateRegion, 1, 1);
  files[{f->dev_, f->ino_}] = f;
  code = kSuccess;
  return f;
}

std::uint32_t SharedFile::uncountedRecords(std::uint32_t counted, std::int64_t held) const {
  const std::int64_t beyond = std::clamp<std::int64_t>(held - std::int64_t(counted), 0, kMaxRecords);
  if (beyond == 0) return 0;
  // An append cut off between writing its blank record and counting it leaves that blank
  // record (and nothing after it): it holds nothing, and the next append goes over it.
  // Any other byte past the count is a record the header forgot.
  const std::size_t length = std::size_t(header_.recordLength);
  const off_t from = off_t(header_.headerLength) + off_t(counted) * off_t(length);
  std::vector<char> bytes(std::min<std::size_t>(std::size_t(beyond) * length, std::size_t(1) << 20));
  for (std::int64_t done = 0; done < beyond * std::int64_t(length);) {
    const std::size_t n =
        std::size_t(std::min<std::int64_t>(std::int64_t(bytes.size()), beyond * std::int64_t(length) - done));
    if (!readAt(fd_, bytes.data(), n, from + off_t(done))) return std::uint32_t(beyond);
    if (std::any_of(bytes.begin(), bytes.begin() + std::ptrdiff_t(n), [](char c) { return c != ' '; }))
      return std::uint32_t(beyond);
    done += std::int64_t(n);
  }
  return 0;
}

void SharedFile::markDamaged(const std::string& why) {
  damage_ = why;
  // Read one byte off, every record would be garbage: none is read, nothing is written.
  readOnly_ = true;
  readOnlyWhy_ = "its header is damaged";
  count_ = 0;
  missing_ = 0;
  uncounted_ = 0;
  for (auto& tag : tags_) tag->keys.clear();
  ++version_;
}

SharedFile::~SharedFile() {
  closeIndex();
  if (fd_ >= 0) ::close(fd_);
}

std::uint64_t SharedFile::changeCounter() const {
  std::uint32_t superseded = 0;
  std::uint64_t counter = 0;
  if (!mdxMap_ || !readMappedHeader(mdxMap_, superseded, counter)) return 0;
  return counter;
}

bool SharedFile::mappedIndexChanged() const {
  std::uint32_t superseded = 0;
  std::uint64_t counter = 0;
  return !readMappedHeader(mdxMap_, superseded, counter) || superseded != 0 || counter != seenCounter_;
}

// This engine never shortens the index file in place (a new file is renamed over it), so
// the mapped header page stays backed by the file unless an outside program shortens it.
bool SharedFile::mapIndexHeader() {
  guardMappedReads();
  void* map = ::mmap(nullptr, kIndexHeaderSize, PROT_READ, MAP_SHARED, mdxFd_, 0);
  mdxMap_ = map == MAP_FAILED ? nullptr : static_cast<const unsigned char*>(map);
  seenCounter_ = changeCounter();
  return mdxMap_ != nullptr;
}

void SharedFile::closeIndex() {
  if (mdxMap_) ::munmap(const_cast<unsigned char*>(mdxMap_), kIndexHeaderSize);
  mdxMap_ = nullptr;
  if (mdxFd_ >= 0) ::close(mdxFd_);
  mdxFd_ = -1;
  mdxStamp_ = FileStamp();
  journalEnd_ = 0;
}

QString SharedFile::indexPath() const {
  QString base = path_;
  const int dot = base.lastIndexOf('.');
  if (dot > base.lastIndexOf('/')) base.truncate(dot);
  return platform::resolveCaseInsensitive(base + ".mdx");
}

int SharedFile::findTag(const std::string& upper) const {
  for (std::size_t i = 0; i < tags_.size(); ++i)
    if (tags_[i]->name == upper) return int(i);
  return -1;
}

int SharedFile::release(bool exclusive) {
  int rc = kSuccess;
  if (handles_ == 1 && needsImage_ && mdxFd_ >= 0 && !readOnly_) {
    std::string why;
    if (beginChange(why) == kSuccess) endChange();
  }
  if (exclusive && exclusiveHolders_ > 0 && handles_ > 1) dropExclusive();
  else if (exclusive && exclusiveHolders_ > 0) --exclusiveHolders_;
  if (--handles_ > 0) return rc;
  registry().erase({dev_, ino_});
  closeIndex();
  if (fd_ >= 0 && ::close(fd_) != 0) rc = kErrWrite;
  fd_ = -1;
  return rc;
}

int SharedFile::takeExclusive(bool& tookHere, std::string& why) {
  tookHere = false;
  if (exclusiveHolders_ > 0) {
    ++exclusiveHolders_;
    tookHere = true;
    return kSuccess;
  }
  const int rc = lockWhole(fd_, LockKind::Write, lockAttempts);
  if (rc != kSuccess) {
    why = "another process has the table open";
    return rc == kLocked ? kErrLock : rc;
  }
  exclusiveHolders_ = 1;
  tookHere = true;
  return kSuccess;
}

void SharedFile::dropExclusive() {
  if (exclusiveHolders_ == 0 || --exclusiveHolders_ > 0) return;
  // Back to a shared hold: the open byte becomes a read lock before the rest is let go,
  // so no other process can slip in an exclusive hold in between.
  lockRange(fd_, LockKind::Read, kOpenRegion, 1, 1);
  lockRange(fd_, LockKind::Unlock, 0, kOpenRegion, 1);
  lockRange(fd_, LockKind::Unlock, kOpenRegion + 1, 0, 1);
}

int SharedFile::stampFiles() {
  dbfStamp_ = stampOf(fd_);
  // With the index header mapped, its counter stands for the index file's stamp.
  if (!mdxMap_) mdxStamp_ = stampOf(mdxFd_);
  return kSuccess;
}

// ---- reading ----

int SharedFile::readRecords(std::uint32_t first, std::uint32_t n, char* out) {
  const off_t at = off_t(header_.headerLength) + off_t(first - 1) * header_.recordLength;
  return readAt(fd_, out, std::size_t(n) * std::size_t(header_.recordLength), at) ? kSuccess : kErrRead;
}

bool SharedFile::changedOnDisk() const {
  if (mdxMap_) return mappedIndexChanged() || !(stampOf(fd_) == dbfStamp_);
  return !(stampOf(fd_) == dbfStamp_ && (mdxFd_ < 0 || stampOf(mdxFd_) == mdxStamp_));
}

int SharedFile::refresh(std::string& why, bool full) {
  if (exclusiveHolders_ > 0 || changeDepth_ > 0) return kSuccess;
  // With an index, the shared change counter tells of every change this engine makes in
  // any process; only a full check also asks the file system (for other programs' changes).
  const bool changed = mdxMap_ && !full ? mappedIndexChanged() : changedOnDisk();
  if (!changed) return kSuccess;
  const int rc = lockChange(fd_, LockKind::Read, lockAttempts);
  if (rc != kSuccess) {
    why = "the table is being changed by another process";
    return rc;
  }
  const int result = reloadLocked(why);
  lockRange(fd_, LockKind::Unlock, kUpdateRegion, 1, 1);
  return result;
}

int SharedFile::reloadLocked(std::string& why) {
  // Re-read, under a lock, what other processes changed.
  const FileStamp stamp = stampOf(fd_);
  unsigned char prefix[dbf::kPrefixSize];
  int result = kSuccess;
  if (!damage_.empty()) {
    // Holds no records: nothing to take in.
  } else if (stamp.size < header_.headerLength || !readAt(fd_, prefix, sizeof prefix, 0)) {
    why = "the table's header can no longer be read";
    result = kErrRead;
  } else if (dbf::get16(prefix + 8) != header_.headerLength || dbf::get16(prefix + 10) != header_.recordLength) {
    // Another program rewrote the header's layout: what was read of it no longer holds.
    markDamaged("its header now states a header length of " + std::to_string(dbf::get16(prefix + 8)) +
                " bytes and a record length of " + std::to_string(dbf::get16(prefix + 10)) + ", not the " +
                std::to_string(header_.headerLength) + " and " + std::to_string(header_.recordLength) +
                " it had when it was opened");
  } else {
    const std::int64_t held = (stamp.size - header_.headerLength) / header_.recordLength;
    count_ = std::uint32_t(std::min<std::int64_t>({std::int64_t(dbf::get32(prefix + 4)), held, kMaxRecords}));
    missing_ = std::uint32_t(std::max<std::int64_t>(0, std::int64_t(dbf::get32(prefix + 4)) - held));
    uncounted_ = uncountedRecords(dbf::get32(prefix + 4), held);
    std::memcpy(headerBytes_.data(), prefix, 8);
    if (mdxFd_ >= 0) {
      unsigned char h[kIndexHeaderSize];
      const FileStamp m = stampOf(mdxFd_);
      const bool same = m.size >= kIndexHeaderSize && readAt(mdxFd_, h, sizeof h, 0) &&
                        std::memcmp(h, kMagic, 8) == 0 && dbf::get32(h + 8) == 0;
      if (!same) {
        openIndex();
      } else {
        const bool rebuilt = m.size > journalEnd_ && readJournal(journalEnd_, m.size);
        if (rebuilt) {
          // Read from the records already.
        } else if (dbf::get32(h + kPendingAt) != 0) {
          // A change failed halfway: its keys may be missing from the file.
          std::string ignored;
          rebuildAllKeys(ignored);
          needsImage_ = true;
        } else if (!sameTableStamp(h + kTableStampAt, stamp)) {
          checkKeys();
        }
      }
    }
    ++version_;
  }
  dbfStamp_ = stamp;
  mdxStamp_ = stampOf(mdxFd_);
  seenCounter_ = changeCounter();
  return result;
}

// ---- the index file ----

int SharedFile::openIndex() {
  closeIndex();
  tags_.clear();
  indexProblem_.clear();
  needsImage_ = false;
  const QString file = indexPath();
  for (int attempt = 0; attempt < 4; ++attempt) {
    platform::RegularFile opened;
    if (!readOnly_) opened = platform::openRegularFile(file, platform::FileAccess::ReadWrite);
    if (readOnly_ || (!opened && (opened.Error() == EACCES || opened.Error() == EROFS || opened.Error() == EPERM)))
      opened = platform::openRegularFile(file, platform::FileAccess::Read);
    if (!opened) return opened.Missing() ? kSuccess : (indexProblem_ = whyNotOpened(opened), kErrIndex);
    mdxFd_ = opened.Release();
    const FileStamp stamp = stampOf(mdxFd_);
    std::vector<unsigned char> bytes(std::size_t(std::max<off_t>(stamp.size, 0)));
    std::string problem;
    if (!readAt(mdxFd_, bytes.data(), bytes.size(), 0)) problem = "it cannot be read";
    else if (bytes.size() >= std::size_t(kIndexHeaderSize) && std::memcmp(bytes.data(), kMagic, 8) == 0 &&
             dbf::get32(&bytes[8]) & kSuperseded) {
      // Another process replaced the file under this name: open the new one.
      closeIndex();
      continue;
    }
    if (problem.empty()) loadIndexBytes(bytes, problem);
    if (!problem.empty()) {
      // Never trusted: the table goes on without tags until the index is built again.
      closeIndex();
      tags_.clear();
      indexProblem_ = problem;
      return kErrIndex;
    }
    mdxStamp_ = stamp;
    mapIndexHeader();
    // A damaged table holds no records, so no key of its index may lead to one.
    if (!damage_.empty())
      for (auto& tag : tags_) tag->keys.clear();
    return kSuccess;
  }
  closeIndex();
  indexProblem_ = "it keeps being replaced";
  return kErrIndex;
}

int SharedFile::loadIndexBytes(const std::vector<unsigned char>& bytes, std::string& problem) {
  if (bytes.size() < std::size_t(kIndexHeaderSize) || std::memcmp(bytes.data(), kMagic, 8) != 0) {
    problem = "it is not an index of this program";
    return kErrIndex;
  }
  if (crc32(bytes.data(), kCheckedHeader) != dbf::get32(&bytes[60])) {
    problem = "its header is damaged";
    return kErrIndex;
  }
  const std::uint32_t tagCount = dbf::get32(&bytes[12]);
  const std::uint32_t baseLength = dbf::get32(&bytes[16]);
  if (tagCount > std::uint32_t(kMaxTags) || baseLength > bytes.size() - kIndexHeaderSize) {
    problem = "its header states impossible sizes";
    return kErrIndex;
  }
  const unsigned char* base = bytes.data() + kIndexHeaderSize;
  if (crc32(base, baseLength) != dbf::get32(&bytes[20])) {
    problem = "a page of keys is damaged";
    return kErrIndex;
  }
  Reader r{base, baseLength};
  std::vector<std::unique_ptr<TagData>> tags;
  bool stale = false;
  for (std::uint32_t t = 0; t < tagCount; ++t) {
    auto tag = std::make_unique<TagData>();
    const int nameLength = r.u8();
    const unsigned char* name = r.take(std::size_t(nameLength));
    const int exprLength = r.u16();
    const unsigned char* expr = r.take(std::size_t(exprLength));
    const int keyLength = r.u16();
    const std::uint32_t count = r.u32();
    if (!r.ok || nameLength == 0 || nameLength > kMaxNameLength) {
      problem = "a tag description is damaged";
      return kErrIndex;
    }
    tag->name = upperName(std::string_view(reinterpret_cast<const char*>(name), std::size_t(nameLength)));
    tag->expression.assign(reinterpret_cast<const char*>(expr), std::size_t(exprLength));
    const std::string bad = tag->key.compile(tag->expression, header_.fields);
    if (!bad.empty() || tag->key.length() != keyLength) {
      problem = "tag " + tag->name + " does not fit the table (" + (bad.empty() ? "key length" : bad) + ")";
      return kErrIndex;
    }
    const std::size_t entrySize = std::size_t(keyLength) + 4;
    if (count > r.left / entrySize) {
      problem = "tag " + tag->name + " states more keys than the file holds";
      return kErrIndex;
    }
    const unsigned char* entries = r.take(entrySize * count);
    tag->keys = KeyList(keyLength);
    std::vector<char> data(reinterpret_cast<const char*>(entries),
                           reinterpret_cast<const char*>(entries) + entrySize * count);
    // Record numbers are stored little-endian; the key list holds them in memory order.
    for (std::size_t i = 0; i < count; ++i) {
      unsigned char* rp = reinterpret_cast<unsigned char*>(&data[i * entrySize + std::size_t(keyLength)]);
      const std::uint32_t recno = dbf::get32(rp);
      std::memcpy(rp, &recno, 4);
    }
    tag->keys.load(std::move(data));
    tags.push_back(std::move(tag));
  }
  if (!r.ok || r.left != 0) {
    problem = "its tag list is damaged";
    return kErrIndex;
  }
  tags_ = std::move(tags);
  journalEnd_ = journalStart_ = off_t(kIndexHeaderSize) + off_t(baseLength);
  if (readJournal(journalEnd_, off_t(bytes.size()))) return kSuccess;  // rebuilt from the records
  stale = dbf::get32(&bytes[kPendingAt]) != 0;
  for (const auto& tag : tags_) stale = stale || !tag->keys.coversRecords(count_);
  if (stale) {
    // Left behind by a failed write or a crash between a record and its keys: the records decide.
    std::string why;
    rebuildAllKeys(why);
    needsImage_ = true;
  } else if (!sameTableStamp(&bytes[kTableStampAt], stampOf(fd_))) {
    checkKeys();
  }
  return kSuccess;
}

bool SharedFile::readJournal(off_t from, off_t to) {
  if (to <= from) return false;
  std::vector<unsigned char> bytes(std::size_t(to - from));
  std::size_t at = 0;
  const bool unreadable = !readAt(mdxFd_, bytes.data(), bytes.size(), from);
  bool doubtful = unreadable;
  while (!unreadable && at + 10 <= bytes.size()) {
    const unsigned char* rec = &bytes[at];
    const char op = char(rec[0]);
    const int tag = rec[1];
    std::size_t size = 6 + 4;
    if (op == kOpAdd || op == kOpRemove) {
      if (tag >= int(tags_.size())) break;
      size += std::size_t(tags_[std::size_t(tag)]->keys.keyLength());
    } else if (op != kOpTouch) {
      break;
    }
    if (at + size > bytes.size() || crc32(rec, size - 4) != dbf::get32(rec + size - 4)) break;
    const std::uint32_t recno = dbf::get32(rec + 2);
    if (op != kOpTouch) {
      KeyList& keys = tags_[std::size_t(tag)]->keys;
      const char* k = reinterpret_cast<const char*>(rec + 6);
      if (op == kOpAdd) keys.insert(k, recno);
      else if (!keys.erase(k, recno)) doubtful = true;
    }
    at += size;
  }
  journalEnd_ = from + off_t(at);
  // A record that fails its check is a torn tail (a crash during a write) or damage; either
  // way the key changes it and those after it stood for are unknown, and taken as the end,
  // the keys would silently lack rows. The records decide, and the file is rewritten
  // before anything is appended.
  if (at == bytes.size() && !doubtful) return false;
  std::string why;
  rebuildAllKeys(why);
  needsImage_ = true;
  return true;
}

int SharedFile::rebuildAllKeys(std::string& why) {
  const int recordLength = header_.recordLength;
  // Read a megabyte at a time, but a small table's buffer is only as big as its records:
  // every opening of a table whose index stamp differs comes through here.
  const std::uint32_t chunk =
      std::max<std::uint32_t>(1, std::min(count_, std::uint32_t((1 << 20) / recordLength)));
  std::vector<char> records(std::size_t(chunk) * std::size_t(recordLength));
  std::vector<std::vector<char>> entries(tags_.size());
  for (std::size_t t = 0; t < tags_.size(); ++t)
    entries[t].reserve(std::size_t(count_) * std::size_t(tags_[t]->key.length() + 4));
  for (std::uint32_t first = 1; first <= count_; first += chunk) {
    const std::uint32_t n = std::min(chunk, count_ - first + 1);
    if (readRecords(first, n, records.data()) != kSuccess) {
      why = "the records cannot be read";
      return kErrRead;
    }
    for (std::uint32_t i = 0; i < n; ++i) {
      const char* rec = records.data() + std::size_t(i) * std::size_t(recordLength);
      const std::uint32_t recno = first + i;
      for (std::size_t t = 0; t < tags_.size(); ++t) {
        std::vector<char>& e = entries[t];
        const std::size_t at = e.size();
        e.resize(at + std::size_t(tags_[t]->key.length()) + 4);
        tags_[t]->key.evaluate(rec, &e[at]);
        std::memcpy(&e[at + std::size_t(tags_[t]->key.length())], &recno, 4);
      }
    }
  }
  for (std::size_t t = 0; t < tags_.size(); ++t) tags_[t]->keys.load(std::move(entries[t]));
  ++version_;
  return kSuccess;
}

void SharedFile::checkKeys() {
  std::vector<KeyList> loaded;
  for (const auto& tag : tags_) loaded.push_back(tag->keys);
  std::string why;
  if (rebuildAllKeys(why) != kSuccess) return;
  for (std::size_t t = 0; t < tags_.size() && !needsImage_; ++t) {
    const KeyList& now = tags_[t]->keys;
    const KeyList& was = loaded[t];
    if (now.size() != was.size()) {
      needsImage_ = true;
      break;
    }
    for (KeyList::Pos a = now.begin(), b = was.begin(); !now.atEnd(a); a = now.next(a), b = was.next(b))
      if (now.recno(a) != was.recno(b) || std::memcmp(now.key(a), was.key(b), std::size_t(now.keyLength())) != 0) {
        needsImage_ = true;
        break;
      }
  }
}

int SharedFile::rebuildKeys(std::string& why, bool write) {
  if (!write || readOnly_) return rebuildAllKeys(why);
  int rc = beginChange(why);
  if (rc != kSuccess) return rebuildAllKeys(why);
  rc = rebuildAllKeys(why);
  // Keys right in memory are enough to go on; an index file that cannot be written now
  // is written with the next change.
  std::string ignored;
  if (rc == kSuccess) writeImage(ignored);
  endChange();
  return rc;
}

int SharedFile::writeImage(std::string& why) {
  const QString file = indexPath();
  int newFd = -1;
  off_t imageSize = 0;
  if (!tags_.empty()) {
    std::vector<unsigned char> image(kIndexHeaderSize, 0);
    std::size_t total = 0;
    for (const auto& tag : tags_) total += tag->keys.size() * std::size_t(tag->keys.keyLength() + 4) + 300;
    image.reserve(kIndexHeaderSize + total);
    for (const auto& tag : tags_) {
      image.push_back(std::uint8_t(tag->name.size()));
      putBytes(image, tag->name.data(), tag->name.size());
      put16(image, int(tag->expression.size()));
      putBytes(image, tag->expression.data(), tag->expression.size());
      put16(image, tag->keys.keyLength());
      put32(image, std::uint32_t(tag->keys.size()));
      const KeyList& keys = tag->keys;
      for (KeyList::Pos p = keys.begin(); !keys.atEnd(p); p = keys.next(p)) {
        putBytes(image, keys.key(p), std::size_t(keys.keyLength()));
        put32(image, keys.recno(p));
      }
    }
    std::memcpy(image.data(), kMagic, 8);
    dbf::put32(&image[12], std::uint32_t(tags_.size()));
    dbf::put32(&image[16], std::uint32_t(image.size() - kIndexHeaderSize));
    dbf::put32(&image[20], crc32(image.data() + kIndexHeaderSize, image.size() - kIndexHeaderSize));
    const std::uint64_t counter = changeCounter() + 1;
    std::memcpy(&image[kCounterAt], &counter, 8);
    putTableStamp(&image[kTableStampAt], stampOf(fd_));
    dbf::put32(&image[60], crc32(image.data(), kCheckedHeader));
    // Written beside the old file and renamed over it: a crash leaves one or the other whole.
    Rewrite rewrite;
    if (!beginRewrite(file, ".tmp", 0666, rewrite, why)) {
      why = "the index file cannot be written: " + why;
      needsImage_ = true;
      return kErrWrite;
    }
    if (!writeAt(rewrite.fd, image.data(), image.size(), 0) || !syncFile(rewrite.fd) ||
        ::rename(rewrite.temp.constData(), rewrite.target.constData()) != 0) {
      why = "the index file cannot be written: " + sysError();
      dropRewrite(rewrite);
      needsImage_ = true;
      return kErrWrite;
    }
    newFd = rewrite.fd;
    imageSize = off_t(image.size());
  } else if (::unlink(local(file).constData()) != 0 && errno != ENOENT) {
    why = "the old index file cannot be removed: " + sysError();
    needsImage_ = true;
    return kErrWrite;
  }
  if (mdxFd_ >= 0) {
    // Tell other processes still reading the old file that it was replaced; the added
    // byte changes its size so that they notice.
    unsigned char h[kIndexHeaderSize];
    if (readAt(mdxFd_, h, sizeof h, 0)) {
      dbf::put32(h + 8, kSuperseded);
      dbf::put32(h + 60, crc32(h, kCheckedHeader));
      const FileStamp old = stampOf(mdxFd_);
      const unsigned char mark = 0;
      writeAt(mdxFd_, h, sizeof h, 0);
      writeAt(mdxFd_, &mark, 1, old.size);
    }
  }
  closeIndex();
  mdxFd_ = newFd;
  if (mdxFd_ >= 0) mapIndexHeader();
  journalEnd_ = journalStart_ = imageSize;
  needsImage_ = false;
  indexProblem_.clear();
  return kSuccess;
}

int SharedFile::appendJournal(const std::vector<unsigned char>& bytes, std::string& why) {
  if (mdxFd_ < 0 || bytes.empty()) return kSuccess;
  if (!writeAt(mdxFd_, bytes.data(), bytes.size(), journalEnd_)) {
    why = "the index file cannot be written: " + sysError();
    needsImage_ = true;
    return kErrWrite;
  }
  journalEnd_ += off_t(bytes.size());
  // A long journal is folded into a new base.
  const off_t journal = journalEnd_ - journalStart_;
  if (journal > kJournalLimit && journal > journalStart_) return writeImage(why);
  return kSuccess;
}

void SharedFile::journalKeyChange(std::vector<unsigned char>& out, int tag, char op, std::uint32_t recno,
                                  const char* key) {
  const std::size_t start = out.size();
  out.push_back(std::uint8_t(op));
  out.push_back(std::uint8_t(tag));
  put32(out, recno);
  if (key) putBytes(out, key, std::size_t(tags_[std::size_t(tag)]->keys.keyLength()));
  put32(out, crc32(&out[start], out.size() - start));
}

// ---- changes ----

int SharedFile::beginChange(std::string& why, bool records) {
  if (readOnly_) {
    why = "the table cannot be written: " + readOnlyWhy_;
    return kErrReadOnly;
  }
  if (changeDepth_ > 0) {
    if (records && miscounted()) return refuseShort(why);
    ++changeDepth_;
    return kSuccess;
  }
  ++changeDepth_;
  if (exclusiveHolders_ == 0) {
    const int rc = lockChange(fd_, LockKind::Write, lockAttempts);
    if (rc != kSuccess) {
      --changeDepth_;
      why = rc == kLocked ? "the table is locked by another process"
                          : errno == EBADF ? std::string("the table is read-only")
                                           : "the table cannot be locked for writing: " + sysError();
      return rc;
    }
  }
  // Catch up with what others wrote before the lock was ours. Also when the table has
  // just become ours alone (a pack, an index build): others may have written and left
  // since this process last looked, and a pack working from the old count would drop
  // their records.
  if (changedOnDisk()) {
    std::string ignored;
    reloadLocked(ignored);
  }
  if (!damage_.empty()) {
    // Found rewritten just now: nothing may be written at offsets it no longer vouches for.
    --changeDepth_;
    if (exclusiveHolders_ == 0) lockRange(fd_, LockKind::Unlock, kUpdateRegion, 1, 1);
    why = "the table cannot be written: " + readOnlyWhy_;
    return kErrReadOnly;
  }
  if (records && miscounted()) {
    --changeDepth_;
    if (exclusiveHolders_ == 0) lockRange(fd_, LockKind::Unlock, kUpdateRegion, 1, 1);
    return refuseShort(why);
  }
  if (needsImage_ && mdxFd_ >= 0) {
    const int rc = writeImage(why);
    if (rc != kSuccess) {
      endChange();
      return rc;
    }
  }
  if (mdxFd_ >= 0 && !markIndex(true)) {
    why = "the index file cannot be written: " + sysError();
    endChange();
    return kErrWrite;
  }
  return kSuccess;
}

int SharedFile::refuseShort(std::string& why) const {
  // Nothing may go over what is left of a partial record, nor may a count cover records
  // that are gone, nor may a record be appended over one the header forgot: the header
  // is repaired first, counting what the file holds.
  const std::uint64_t counted = std::uint64_t(count_) + missing_;
  const std::uint64_t held = std::uint64_t(count_) + uncounted_;
  why = "its header counts " + std::to_string(counted) + " records but the file holds " +
        (missing_ > 0 ? "only " + std::to_string(count_) : std::to_string(held));
  return kErrShort;
}

void SharedFile::endChange() {
  if (--changeDepth_ > 0) return;
  // Tells the other processes (see the index header); the mark stays while the file's
  // keys lag the records.
  if (mdxFd_ >= 0 && !markIndex(needsImage_)) needsImage_ = true;
  stampFiles();
  ++version_;
  if (exclusiveHolders_ == 0) lockRange(fd_, LockKind::Unlock, kUpdateRegion, 1, 1);
}

bool SharedFile::markIndex(bool pending) {
  unsigned char mark[kTableStampAt + 16 - kCounterAt];
  const std::uint64_t counter = changeCounter() + 1;
  std::memcpy(mark, &counter, 8);
  dbf::put32(mark + kPendingAt - kCounterAt, pending ? 1 : 0);
  putTableStamp(mark + kTableStampAt - kCounterAt, stampOf(fd_));
  if (!writeAt(mdxFd_, mark, sizeof mark, kCounterAt)) return false;
  seenCounter_ = counter;
  return true;
}

int SharedFile::writeCountToHeader(std::uint32_t count, std::string& why) {
  const std::vector<unsigned char> before = headerBytes_;
  dbf::put32(&headerBytes_[4], count);
  dbf::stampDate(headerBytes_.data());
  if (!writeAt(fd_, &headerBytes_[1], 7, 1)) {
    why = "the table's header cannot be written: " + sysError();
    headerBytes_ = before;
    return kErrWrite;
  }
  missing_ = 0;  // the header now counts what the file holds
  uncounted_ = 0;
  return kSuccess;
}

int SharedFile::writeRecord(std::uint32_t recno, const char* record, const char*, std::uint64_t renumbering,
                            std::string& why) {
  int rc = beginChange(why, true);
  if (rc != kSuccess) return rc;
  const std::size_t length = std::size_t(header_.recordLength);
  if (recno < 1 || recno > count_) {
    endChange();
    why = "the record no longer exists";
    return kErrWrite;
  }
  if (renumbering != renumbering_) {
    endChange();
    why = "the table was packed or emptied after the record was read";
    return kErrWrite;
  }
  // The keys to replace are those of the record as it is on disk now.
  std::vector<char> before(length);
  if (!tags_.empty() && readRecords(recno, 1, before.data()) != kSuccess) {
    endChange();
    why = "the record cannot be read back";
    return kErrRead;
  }
  if (!writeAt(fd_, record, length, off_t(header_.headerLength) + off_t(recno - 1) * off_t(length))) {
    why = "the record cannot be written: " + sysError();
    endChange();
    return kErrWrite;
  }
  std::vector<unsigned char> journal;
  char oldKey[kMaxKeyLength], newKey[kMaxKeyLength];
  for (std::size_t t = 0; t < tags_.size(); ++t) {
    TagData& tag = *tags_[t];
    tag.key.evaluate(before.data(), oldKey);
    tag.key.evaluate(record, newKey);
    if (std::memcmp(oldKey, newKey, std::size_t(tag.key.length())) == 0) continue;
    if (!tag.keys.erase(oldKey, recno)) needsImage_ = true;
    tag.keys.insert(newKey, recno);
    journalKeyChange(journal, int(t), kOpRemove, recno, oldKey);
    journalKeyChange(journal, int(t), kOpAdd, recno, newKey);
  }
  // Without the shared counter, the index file grows so that other processes notice.
  if (journal.empty() && mdxFd_ >= 0 && !mdxMap_) journalKeyChange(journal, 0, kOpTouch, recno, nullptr);
  rc = appendJournal(journal, why);
  endChange();
  return rc;
}

int SharedFile::appendRecord(const char* record, std::uint32_t& recno, std::string& why) {
  int rc = beginChange(why, true);
  if (rc != kSuccess) return rc;
  if (count_ >= kMaxRecords) {
    endChange();
    why = "the table holds the most records it can";
    return kErrLimit;
  }
  const std::size_t length = std::size_t(header_.recordLength);
  std::vector<char> bytes(record, record + length);
  bytes.push_back(dbf::kEndOfFile);
  // The record first, then the count: a crash in between leaves the records as they were,
  // and past them a blank record that the next append goes over.
  if (!writeAt(fd_, bytes.data(), bytes.size(), off_t(header_.headerLength) + off_t(count_) * off_t(length))) {
    why = "the record cannot be written: " + sysError();
    endChange();
    return kErrWrite;
  }
  rc = writeCountToHeader(count_ + 1, why);
  if (rc != kSuccess) {
    endChange();
    return rc;
  }
  recno = ++count_;
  std::vector<unsigned char> journal;
  char key[kMaxKeyLength];
  for (std::size_t t = 0; t < tags_.size(); ++t) {
    tags_[t]->key.evaluate(record, key);
    tags_[t]->keys.insert(key, recno);
    journalKeyChange(journal, int(t), kOpAdd, recno, key);
  }
  rc = appendJournal(journal, why);
  endChange();
  return rc;
}

int SharedFile::zap(std::string& why) {
  int rc = beginChange(why, true);
  if (rc != kSuccess) return rc;
  // The records first, then the count: a crash in between leaves a header counting records
  // the file no longer holds, which the header repair counts as none, as asked. (The other
  // way round, the records the count forgot would come back with the repair.)
  const char eof = dbf::kEndOfFile;
  const std::uint32_t counted = count_ + missing_;
  const bool cut = truncateTo(fd_, header_.headerLength);
  if (!cut || !writeAt(fd_, &eof, 1, header_.headerLength)) {
    why = "the table cannot be emptied: " + sysError();
    rc = kErrWrite;
  } else {
    rc = writeCountToHeader(0, why);
  }
  if (cut) {
    // Once the file is cut, the records are gone whatever its header says.
    if (rc != kSuccess) missing_ = counted;
    uncounted_ = 0;
    count_ = 0;
    ++renumbering_;
    for (auto& tag : tags_) tag->keys.clear();
    if (mdxFd_ >= 0) {
      needsImage_ = true;
      if (rc == kSuccess) rc = writeImage(why);
    }
  }
  endChange();
  return rc;
}

int SharedFile::pack(std::string& why) {
  bool tookHere = false;
  int rc = takeExclusive(tookHere, why);
  if (rc != kSuccess) return rc;
  rc = beginChange(why, true);
  if (rc != kSuccess) {
    if (tookHere) dropExclusive();
    return rc;
  }
  const std::size_t length = std::size_t(header_.recordLength);
  const std::uint32_t chunk = std::max<std::uint32_t>(1, std::uint32_t((1 << 20) / length));
  std::vector<char> records(std::size_t(chunk) * length);
  auto finish = [&](int result) {
    endChange();
    if (tookHere) dropExclusive();
    return result;
  };
  // A table without deleted records is left as it is; its keys are still rebuilt from the
  // records, so that a pack (Pack and Reindex Data) mends an index whatever it holds.
  bool anyDeleted = false;
  for (std::uint32_t first = 1; first <= count_ && !anyDeleted; first += chunk) {
    const std::uint32_t n = std::min(chunk, count_ - first + 1);
    if (readRecords(first, n, records.data()) != kSuccess) return (why = "the records cannot be read", finish(kErrRead));
    for (std::uint32_t i = 0; i < n && !anyDeleted; ++i) anyDeleted = records[i * length] == dbf::kDeletedMark;
  }
  const bool beyondCount = stampOf(fd_).size > off_t(header_.headerLength) + off_t(count_) * off_t(length) + 1;
  if (!anyDeleted && !beyondCount) {
    if (mdxFd_ >= 0 && !tags_.empty()) {
      rc = rebuildAllKeys(why);
      if (rc == kSuccess) rc = writeImage(why);
    }
    return finish(rc);
  }

  // The packed table is written beside the old one and renamed over it, so that a crash
  // leaves either the old table or the new one whole.
  struct stat st {};
  ::fstat(fd_, &st);
  Rewrite rewrite;
  if (!beginRewrite(path_, ".packtmp", st.st_mode & 0777, rewrite, why))
    return (why = "the packed table cannot be made: " + why, finish(kErrWrite));
  const int out = rewrite.fd;
  auto failOut = [&](const std::string& what) {
    why = what + ": " + sysError();
    dropRewrite(rewrite);
    return finish(kErrWrite);
  };
  if (!writeAt(out, headerBytes_.data(), headerBytes_.size(), 0)) return failOut("the packed table cannot be written");
  off_t at = off_t(headerBytes_.size());
  std::uint32_t kept = 0;
  for (std::uint32_t first = 1; first <= count_; first += chunk) {
    const std::uint32_t n = std::min(chunk, count_ - first + 1);
    if (readRecords(first, n, records.data()) != kSuccess) {
      dropRewrite(rewrite);
      why = "the records cannot be read";
      return finish(kErrRead);
    }
    std::size_t keep = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
      const char* rec = &records[i * length];
      if (*rec == dbf::kDeletedMark) continue;
      if (keep != i) std::memmove(&records[keep * length], rec, length);
      ++keep;
    }
    if (keep && !writeAt(out, records.data(), keep * length, at)) return failOut("the packed table cannot be written");
    at += off_t(keep * length);
    kept += std::uint32_t(keep);
  }
  const char eof = dbf::kEndOfFile;
  std::vector<unsigned char> head = headerBytes_;
  dbf::put32(&head[4], kept);
  dbf::stampDate(head.data());
  if (!writeAt(out, &eof, 1, at) || !writeAt(out, head.data(), 8, 0) || !syncFile(out))
    return failOut("the packed table cannot be written");
  // The new file is ours alone before it takes the table's name.
  if (lockWhole(out, LockKind::Write, 1) != kSuccess) return failOut("the packed table cannot be locked");
  // Only over the file this process has open: a link turned to another file meanwhile is
  // not the table that was packed.
  struct stat named {};
  if (::stat(rewrite.target.constData(), &named) != 0 || named.st_dev != dev_ || named.st_ino != ino_) {
    why = "the packed table cannot replace the old one: the table was moved or replaced meanwhile";
    dropRewrite(rewrite);
    return finish(kErrWrite);
  }
  if (::rename(rewrite.temp.constData(), rewrite.target.constData()) != 0)
    return failOut("the packed table cannot replace the old one");
  registry().erase({dev_, ino_});
  ::close(fd_);
  fd_ = out;
  ::fstat(fd_, &st);
  dev_ = st.st_dev;
  ino_ = st.st_ino;
  registry()[{dev_, ino_}] = weak_from_this();
  headerBytes_ = head;
  count_ = kept;
  missing_ = 0;
  uncounted_ = 0;
  ++renumbering_;
  rc = rebuildAllKeys(why);
  if (rc == kSuccess && mdxFd_ >= 0) rc = writeImage(why);
  return finish(rc);
}

int SharedFile::createIndex(const std::vector<TagInfo>& list, std::string& why) {
  std::vector<std::unique_ptr<TagData>> tags;
  for (const TagInfo& info : list) {
    auto tag = std::make_unique<TagData>();
    tag->name = upperName(info.name);
    tag->expression = info.expression.trimmed().toLatin1().toStdString();
    if (tag->name.empty() || int(tag->name.size()) > kMaxNameLength) {
      why = "tag name \"" + tag->name + "\" is empty or too long";
      return kErrParameter;
    }
    for (const auto& other : tags)
      if (other->name == tag->name) {
        why = "tag " + tag->name + " is named twice";
        return kErrParameter;
      }
    if (!info.filter.trimmed().isEmpty() || info.unique != 0 || info.descending != 0) {
      why = "tag " + tag->name + " asks for a filter, unique keys or descending order, which this engine does not keep";
      return kErrParameter;
    }
    const std::string bad = tag->key.compile(tag->expression, header_.fields);
    if (!bad.empty()) {
      why = "tag " + tag->name + ": " + bad;
      return bad.find("longer") != std::string::npos ? kErrLimit : kErrExpression;
    }
    tag->keys = KeyList(tag->key.length());
    tags.push_back(std::move(tag));
  }
  if (int(tags.size()) > kMaxTags) {
    why = "an index holds at most " + std::to_string(kMaxTags) + " tags";
    return kErrLimit;
  }
  bool tookHere = false;
  int rc = takeExclusive(tookHere, why);
  if (rc != kSuccess) return rc;
  rc = beginChange(why);
  if (rc == kSuccess) {
    // An unreadable old index is replaced, never read.
    needsImage_ = false;
    tags_ = std::move(tags);
    rc = rebuildAllKeys(why);
    if (rc == kSuccess) rc = writeImage(why);
    endChange();
  }
  if (tookHere) dropExclusive();
  return rc;
}

}  // namespace xbase::detail
