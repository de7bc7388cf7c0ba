#include "xml/text/ByteSource.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "xml/text/WideText.h"
#include "xml/text/XmlException.h"

namespace xml {

std::size_t MemoryByteSource::Read(void* destination, std::size_t count) {
  std::size_t available = bytes_.size() - static_cast<std::size_t>(position_);
  std::size_t n = std::min(count, available);
  if (n) std::memcpy(destination, bytes_.data() + position_, n);
  position_ += static_cast<std::int64_t>(n);
  return n;
}

void MemoryByteSource::Seek(std::int64_t offset) { position_ = std::clamp<std::int64_t>(offset, 0, Size()); }

FileByteSource::FileByteSource(const std::string& path) {
  file_ = std::fopen(path.c_str(), "rb");
  // A folder opens on Linux but reads as nothing: it is no file.
  struct stat status {};
  if (file_ && fstat(fileno(file_), &status) == 0 && S_ISDIR(status.st_mode)) {
    std::fclose(file_);
    file_ = nullptr;
    errno = EISDIR;
  }
  if (!file_)
    throw EStreamError(u"Cannot open file \"" + Utf8ToUtf16(path) + u"\": " + Utf8ToUtf16(std::strerror(errno)));
  std::fseek(file_, 0, SEEK_END);
  size_ = ftello(file_);
  std::fseek(file_, 0, SEEK_SET);
}

FileByteSource::~FileByteSource() {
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
