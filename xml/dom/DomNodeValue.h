#pragma once
// A node's value in 16 bytes: up to seven UTF-16 code units in place (the short values
// most parsed nodes have need no memory of their own), a longer text in memory from the
// pool of the node's document, exactly as long as the text when set and growing by half
// again when appended to, or from the heap for a node made outside a pool or a text too
// long for a pool cell. The node says which pool (none for the heap) on every change, and
// gives the memory back when it goes.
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

  std::u16string_view view() const {
    if (isInline()) return {reinterpret_cast<const char16_t*>(bytes_), static_cast<std::size_t>(bytes_[kTagByte] & 0x7F)};
    return {data(), size32(kSizeAt)};
  }
  std::u16string str() const { return std::u16string(view()); }
  std::size_t size() const { return isInline() ? bytes_[kTagByte] & 0x7F : size32(kSizeAt); }
  bool empty() const { return size() == 0; }
  void assign(std::u16string_view text, TdomNodePool* pool);
  void append(std::u16string_view text, TdomNodePool* pool);
  // Gives the memory back to where it came from; the value is then empty.
  void release(TdomNodePool* pool);

 private:
  static_assert(std::endian::native == std::endian::little);
  // Held elsewhere: the pointer, the size and the capacity in code units, the capacity
  // below 2^31, so that the top bit of the last byte is clear. In place: the code units,
  // and the count with that bit set in the last byte.
  static constexpr std::size_t kInlineUnits = 7;
  static constexpr std::size_t kSizeAt = 8, kCapacityAt = 12, kTagByte = 15;
  static constexpr unsigned char kInlineTag = 0x80;
  bool isInline() const { return (bytes_[kTagByte] & kInlineTag) != 0; }
  char16_t* data() const {
    char16_t* pointer;
    std::memcpy(&pointer, bytes_, sizeof pointer);
    return pointer;
  }
  std::uint32_t size32(std::size_t at) const {
    std::uint32_t value;
    std::memcpy(&value, bytes_ + at, sizeof value);
    return value;
  }
  void setOutside(char16_t* pointer, std::uint32_t size, std::uint32_t capacity);
  void setInline(std::u16string_view text);
  static char16_t* allocate(std::uint32_t capacity, TdomNodePool* pool);
  static void free(char16_t* memory, std::uint32_t capacity, TdomNodePool* pool);
  alignas(8) unsigned char bytes_[16];
};

}  // namespace xml
