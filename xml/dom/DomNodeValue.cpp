/*
 * Stores a node's value inside its own 16 bytes or, when it is too long for that, in memory from a
 * document's pool or the heap. assign and append choose the width and the place, write with Put
 * and Widen, and record the result in the tag byte or through setOutside, where size, isWide and
 * characters read it back. The pool passed with a change must be the one the present memory came
 * from, since free decides from the pool and the capacity alone where memory goes.
 */
#include "xml/dom/DomNodeValue.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "xml/dom/DomNodePool.h"

namespace xml {

namespace {

// A text longer than this cannot be a node's value (its UTF-16 bytes stay below 2^31).
constexpr std::size_t kMaxUnits = 0x3FFFFFFF;

bool AllNarrow(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t u) { return u <= 0xFF; });
}

// Writes the text at to, a byte a character or in UTF-16.
void Put(unsigned char* to, std::u16string_view text, bool wide) {
  if (wide) std::memcpy(to, text.data(), text.size() * sizeof(char16_t));
  else std::transform(text.begin(), text.end(), to, [](char16_t u) { return static_cast<unsigned char>(u); });
}

// Widens count bytes at from into UTF-16 at to.
void Widen(const unsigned char* from, std::size_t count, unsigned char* to) {
  for (std::size_t i = 0; i < count; ++i) {
    const char16_t u = from[i];
    std::memcpy(to + 2 * i, &u, sizeof u);
  }
}

}  // namespace

const unsigned char* TdomNodeValue::characters() const {
  if (isInline()) return bytes_;
  unsigned char* memory;
  std::memcpy(&memory, bytes_, sizeof memory);
  return memory;
}

std::u16string TdomNodeValue::str() const {
  const std::size_t count = size();
  const unsigned char* from = characters();
  // Each byte becomes one code unit of the same number, which is why only characters up to U+00FF
  // may be kept narrow.
  if (!isWide()) return std::u16string(from, from + count);
  std::u16string text(count, u'\0');
  std::memcpy(text.data(), from, count * sizeof(char16_t));
  return text;
}

// capacity comes in as the bytes needed and goes out as the bytes granted, which the value must
// store for free. With grains of 16 bytes a request for 20 is granted 32, or 48 when a freed cell
// of three grains serves it. A granted cell is never larger than kLargest, so free takes the
// matching branch.
unsigned char* TdomNodeValue::allocate(std::uint32_t& capacity, TdomNodePool* pool) {
  if (pool && capacity <= TdomNodePool::kLargest) {
    std::size_t granted = 0;
    void* memory = pool->allocate(capacity, granted);
    capacity = static_cast<std::uint32_t>(granted);
    return static_cast<unsigned char*>(memory);
  }
  return static_cast<unsigned char*>(::operator new(capacity));
}

void TdomNodeValue::free(unsigned char* memory, std::uint32_t capacity, TdomNodePool* pool) {
  if (pool && capacity <= TdomNodePool::kLargest) pool->release(memory, capacity);
  else ::operator delete(memory);
}

void TdomNodeValue::setOutside(unsigned char* memory, std::uint32_t size, bool wide, std::uint32_t capacity) {
  std::memcpy(bytes_, &memory, sizeof memory);
  const std::uint32_t sized = size | (wide ? kWideSize : 0);
  std::memcpy(bytes_ + kSizeAt, &sized, sizeof sized);
  // The top byte of the capacity is also the tag byte, so this write ends the in-place state: a
  // capacity of 32 leaves 0 there.
  std::memcpy(bytes_ + kCapacityAt, &capacity, sizeof capacity);
}

void TdomNodeValue::release(TdomNodePool* pool) {
  if (!isInline()) free(const_cast<unsigned char*>(characters()), word(kCapacityAt), pool);
  bytes_[kTagByte] = kInlineTag;
}

void TdomNodeValue::assign(std::u16string_view text, TdomNodePool* pool) {
  if (text.size() > kMaxUnits) throw std::length_error("node value too long");
  // The text never lies in this value's memory: no one is handed a view of it.
  const bool wide = !AllNarrow(text);
  const std::size_t bytes = text.size() * (wide ? 2 : 1);
  if (bytes <= kInlineBytes) {
    release(pool);
    Put(bytes_, text, wide);
    bytes_[kTagByte] = static_cast<unsigned char>(kInlineTag | (wide ? kInlineWide : 0) | text.size());
    return;
  }
  auto capacity = static_cast<std::uint32_t>(bytes);
  unsigned char* memory;
  // Memory already held is used again when the text fits, and keeps its full capacity for later,
  // longer texts.
  if (!isInline() && word(kCapacityAt) >= bytes) {
    memory = const_cast<unsigned char*>(characters());
    capacity = word(kCapacityAt);
  } else {
    // Taken before the old memory is given back, so that the value still holds its old text if
    // this throws.
    memory = allocate(capacity, pool);
    release(pool);
  }
  Put(memory, text, wide);
  setOutside(memory, static_cast<std::uint32_t>(text.size()), wide, capacity);
}

void TdomNodeValue::append(std::u16string_view text, TdomNodePool* pool) {
  const std::size_t old = size();
  if (text.size() > kMaxUnits - old) throw std::length_error("node value too long");
  const std::size_t total = old + text.size();
  const bool wasWide = isWide();
  // A value once wide stays wide here, even if the appended text is narrow.
  const bool wide = wasWide || !AllNarrow(text);
  const std::size_t unit = wide ? 2 : 1;
  // In place, when the width stays and the room is there.
  if (wide == wasWide) {
    if (isInline() && total * unit <= kInlineBytes) {
      Put(bytes_ + old * unit, text, wide);
      bytes_[kTagByte] = static_cast<unsigned char>(kInlineTag | (wide ? kInlineWide : 0) | total);
      return;
    }
    if (!isInline() && word(kCapacityAt) >= total * unit) {
      Put(const_cast<unsigned char*>(characters()) + old * unit, text, wide);
      setOutside(const_cast<unsigned char*>(characters()), static_cast<std::uint32_t>(total), wide,
                 word(kCapacityAt));
      return;
    }
  }
  // Needed when a short narrow value turns wide and still fits in place: 3 characters and 2 wide
  // ones make 10 bytes, but the old bytes must be read while the new ones are written.
  unsigned char buffer[kInlineBytes];
  // Text appended once is often appended again (references joining their text).
  auto capacity = static_cast<std::uint32_t>(total * unit <= kInlineBytes ? total * unit
                                                                          : std::max(total, old + old / 2) * unit);
  unsigned char* memory = total * unit <= kInlineBytes ? buffer : allocate(capacity, pool);
  if (wide && !wasWide) Widen(characters(), old, memory);
  else std::memcpy(memory, characters(), old * unit);
  Put(memory + old * unit, text, wide);
  release(pool);
  if (memory == buffer) {
    std::memcpy(bytes_, buffer, total * unit);
    bytes_[kTagByte] = static_cast<unsigned char>(kInlineTag | (wide ? kInlineWide : 0) | total);
  } else {
    setOutside(memory, static_cast<std::uint32_t>(total), wide, capacity);
  }
}

}  // namespace xml
