#pragma once
// A node's value in 16 bytes. A text whose characters all lie below U+0100 (most text) is
// kept one byte a character, any other in UTF-16: up to 14 such characters, or 7 others,
// in place (the short values most parsed nodes have need no memory of their own), a
// longer text in memory from the pool of the node's document, exactly as long as the text
// when set and growing by half again when appended to, or from the heap for a node made
// outside a pool or a text too long for a pool cell. The node says which pool (none for
// the heap) on every change, and gives the memory back when it goes.
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace xml {

class TdomNodePool;

class TdomNodeValue {
 public:
  TdomNodeValue() { bytes_[kTagByte] = kInlineTag; }
  TdomNodeValue(const TdomNodeValue&) = delete;
  TdomNodeValue& operator=(const TdomNodeValue&) = delete;

  std::u16string str() const;
  // The count of UTF-16 code units.
  std::size_t size() const { return isInline() ? bytes_[kTagByte] & kLengthBits : outsideSize() & kSizeBits; }
  bool empty() const { return size() == 0; }
  void assign(std::u16string_view text, TdomNodePool* pool);
  void append(std::u16string_view text, TdomNodePool* pool);
  // Gives the memory back to where it came from; the value is then empty.
  void release(TdomNodePool* pool);

 private:
  static_assert(std::endian::native == std::endian::little);
  // Held elsewhere: the pointer, the size in code units with the top bit set for UTF-16,
  // and the capacity in bytes, below 2^31, so that the top bit of the last byte is clear.
  // In place: the bytes, and in the last byte that bit, the UTF-16 bit and the count.
  static constexpr std::size_t kSizeAt = 8, kCapacityAt = 12, kTagByte = 15, kInlineBytes = 14;
  static constexpr unsigned char kInlineTag = 0x80, kInlineWide = 0x40, kLengthBits = 0x0F;
  static constexpr std::uint32_t kWideSize = 0x80000000u, kSizeBits = 0x7FFFFFFFu;
  bool isInline() const { return (bytes_[kTagByte] & kInlineTag) != 0; }
  bool isWide() const { return isInline() ? (bytes_[kTagByte] & kInlineWide) != 0 : (outsideSize() & kWideSize) != 0; }
  const unsigned char* characters() const;
  std::uint32_t outsideSize() const { return word(kSizeAt); }
  std::uint32_t word(std::size_t at) const {
    std::uint32_t value;
    std::memcpy(&value, bytes_ + at, sizeof value);
    return value;
  }
  void setOutside(unsigned char* memory, std::uint32_t size, bool wide, std::uint32_t capacity);
  // Writes the text (length units of the given width) into this value, taking memory for
  // room bytes or more when it does not fit in place.
  void store(const unsigned char* narrow, std::u16string_view wide, std::size_t length, std::size_t room,
             TdomNodePool* pool);
  static unsigned char* allocate(std::uint32_t& capacity, TdomNodePool* pool);
  static void free(unsigned char* memory, std::uint32_t capacity, TdomNodePool* pool);
  alignas(8) unsigned char bytes_[16];
};

}  // namespace xml
