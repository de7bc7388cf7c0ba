#pragma once
// The streams the library reads: a seekable source of bytes over a file or memory.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace xml {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Copies up to count bytes and returns how many it copied (0 at the end).
  virtual std::size_t Read(void* destination, std::size_t count) = 0;
  virtual std::int64_t Position() const = 0;
  // Clamped into 0 ... Size().
  virtual void Seek(std::int64_t offset) = 0;
  virtual std::int64_t Size() const = 0;
};

// Bytes held in memory (a copy of the caller's).
class MemoryByteSource : public ByteSource {
 public:
  explicit MemoryByteSource(std::string bytes) : bytes_(std::move(bytes)) {}
  std::size_t Read(void* destination, std::size_t count) override;
  std::int64_t Position() const override { return position_; }
  void Seek(std::int64_t offset) override;
  std::int64_t Size() const override { return static_cast<std::int64_t>(bytes_.size()); }

 private:
  std::string bytes_;
  std::int64_t position_ = 0;
};

// A file opened for reading; a file that cannot be opened raises EStreamError naming it.
class FileByteSource : public ByteSource {
 public:
  explicit FileByteSource(const std::string& path);
  ~FileByteSource() override;
  FileByteSource(const FileByteSource&) = delete;
  FileByteSource& operator=(const FileByteSource&) = delete;
  std::size_t Read(void* destination, std::size_t count) override;
  std::int64_t Position() const override;
  void Seek(std::int64_t offset) override;
  std::int64_t Size() const override { return size_; }

 private:
  std::FILE* file_ = nullptr;
  std::int64_t size_ = 0;
};

}  // namespace xml
