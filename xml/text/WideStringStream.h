#pragma once
// A memory stream whose content is a wide string (two bytes per unit).
#include <cstdint>
#include <string>
#include <string_view>

#include "xml/text/ByteSource.h"

namespace xml {

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

class TUtilsWideStringStream : public ByteSource {
 public:
  explicit TUtilsWideStringStream(std::u16string_view text = {});

  std::size_t Read(void* destination, std::size_t count) override;
  std::int64_t Position() const override { return position_; }
  void Seek(std::int64_t offset) override { Seek(offset, TSeekOrigin::soBeginning); }
  std::int64_t Size() const override { return size_; }

  // The new position, clamped into 0 ... Size().
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin);
  // Writing past the end first enlarges the size to the written end rounded up to even.
  std::size_t Write(const void* source, std::size_t count);
  // Odd or negative sizes raise EStreamError.
  void SetSize(std::int64_t newSize);
  std::int64_t Capacity() const { return capacity_; }
  // Below the size raises EStreamError.
  void SetCapacity(std::int64_t bytes);
  std::u16string DataString() const;

 private:
  std::string memory_;
  std::int64_t size_ = 0;
  std::int64_t capacity_ = 0;
  std::int64_t position_ = 0;
};

}  // namespace xml
