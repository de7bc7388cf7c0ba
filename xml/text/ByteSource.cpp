/*
 * Implements byte reading and clamped seeking over a memory string and over a stdio file. The file
 * constructor opens a descriptor, accepts it only if it is a regular file, then wraps it in a FILE
 * and measures it once; later seeks are clamped to that size.
 */
#include "xml/text/ByteSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "xml/text/WideText.h"
#include "xml/text/XmlException.h"

namespace xml {

std::size_t MemoryByteSource::Read(void* destination, std::size_t count) {
  // Seek and Read keep position_ within 0 and the size, so this subtraction cannot wrap. With 10
  // bytes, position 8 and count 4, available is 2 and 2 bytes are copied.
  std::size_t available = bytes_.size() - static_cast<std::size_t>(position_);
  std::size_t n = std::min(count, available);
  if (n) std::memcpy(destination, bytes_.data() + position_, n);
  position_ += static_cast<std::int64_t>(n);
  return n;
}

void MemoryByteSource::Seek(std::int64_t offset) { position_ = std::clamp<std::int64_t>(offset, 0, Size()); }

FileByteSource::FileByteSource(const std::string& path) {
  // Opened without waiting: a FIFO would block the open until something writes to it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  const std::u16string name = u"Cannot open file \"" + Utf8ToUtf16(path) + u"\": ";
  if (fd < 0) throw EStreamError(name + Utf8ToUtf16(std::strerror(errno)));
  // A folder opens on Linux but reads as nothing, and a FIFO or device may never end:
  // only a regular file is read.
  struct stat status {};
  const bool stated = fstat(fd, &status) == 0;
  // Zero here means that no system error applies, and the message then falls back to fixed text.
  const int error = !stated ? errno : S_ISDIR(status.st_mode) ? EISDIR : 0;
  if (!stated || !S_ISREG(status.st_mode)) {
    ::close(fd);
    throw EStreamError(name + (error ? Utf8ToUtf16(std::strerror(error)) : std::u16string(u"it is not a regular file")));
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  file_ = fdopen(fd, "rb");
  if (!file_) {
    // Saved first because close may overwrite errno. The descriptor is closed by hand since a
    // throwing constructor never runs the destructor.
    const int failure = errno;
    ::close(fd);
    throw EStreamError(name + Utf8ToUtf16(std::strerror(failure)));
  }
  std::fseek(file_, 0, SEEK_END);
  size_ = ftello(file_);
  std::fseek(file_, 0, SEEK_SET);
}

FileByteSource::~FileByteSource() {
  // Closes the descriptor too, which fdopen handed over to the FILE.
  if (file_) std::fclose(file_);
}

std::size_t FileByteSource::Read(void* destination, std::size_t count) {
  return std::fread(destination, 1, count, file_);
}

std::int64_t FileByteSource::Position() const { return ftello(file_); }

void FileByteSource::Seek(std::int64_t offset) {
  fseeko(file_, std::clamp<std::int64_t>(offset, 0, size_), SEEK_SET);
}

}  // namespace xml
