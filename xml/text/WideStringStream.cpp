/*
 * Holds the text as raw bytes in memory_, with position_ kept within size_ and size_ within
 * capacity_. Read and Write copy at position_ and advance it; growth passes from Write through
 * SetSize to SetCapacity, which resizes memory_. Sizes are kept even, so the content divides into
 * whole UTF-16 units.
 */
#include "xml/text/WideStringStream.h"

#include <algorithm>
#include <cstring>

#include "xml/text/XmlException.h"

namespace xml {

TUtilsWideStringStream::TUtilsWideStringStream(std::u16string_view text) {
  size_ = capacity_ = static_cast<std::int64_t>(text.size()) * 2;
  memory_.resize(static_cast<std::size_t>(capacity_));
  if (!text.empty()) std::memcpy(memory_.data(), text.data(), static_cast<std::size_t>(size_));
}

std::size_t TUtilsWideStringStream::Read(void* destination, std::size_t count) {
  std::int64_t n = std::min<std::int64_t>(static_cast<std::int64_t>(count), size_ - position_);
  if (n <= 0) return 0;
  std::memcpy(destination, memory_.data() + position_, static_cast<std::size_t>(n));
  position_ += n;
  return static_cast<std::size_t>(n);
}

std::int64_t TUtilsWideStringStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  std::int64_t base = origin == TSeekOrigin::soBeginning ? 0 : origin == TSeekOrigin::soCurrent ? position_ : size_;
  position_ = std::clamp<std::int64_t>(base + offset, 0, size_);
  return position_;
}

std::size_t TUtilsWideStringStream::Write(const void* source, std::size_t count) {
  if (count == 0) return 0;
  std::int64_t end = position_ + static_cast<std::int64_t>(count);
  // Three bytes written to an empty stream give size 4 and position 3; the padding byte is zero
  // until a later write fills it.
  if (end > size_) SetSize(end + (end & 1));
  std::memcpy(memory_.data() + position_, source, count);
  position_ = end;
  return count;
}

void TUtilsWideStringStream::SetSize(std::int64_t newSize) {
  if (newSize < 0) throw EStreamError(u"Negative stream size invalid");
  if (newSize & 1) throw EStreamError(u"Odd size not valid for WideString");
  // Leaves room for later writes: growing to size 10 gives (10 + 8) / 4 * 4 = 16 bytes.
  if (newSize > capacity_) SetCapacity((newSize + std::max<std::int64_t>(newSize / 4, 8)) / 4 * 4);
  // Shrinking leaves old bytes in memory_, and they must not reappear when the size grows again.
  if (newSize > size_) std::memset(memory_.data() + size_, 0, static_cast<std::size_t>(newSize - size_));
  size_ = newSize;
  position_ = std::min(position_, size_);
}

void TUtilsWideStringStream::SetCapacity(std::int64_t bytes) {
  if (bytes < size_) throw EStreamError(u"Capacity cannot be less than size");
  capacity_ = bytes;
  memory_.resize(static_cast<std::size_t>(bytes));
}

std::u16string TUtilsWideStringStream::DataString() const {
  std::u16string text(static_cast<std::size_t>(size_ / 2), u'\0');
  if (size_) std::memcpy(text.data(), memory_.data(), static_cast<std::size_t>(size_ / 2 * 2));
  return text;
}

}  // namespace xml
