#include "xml/dom/DomNodeValue.h"

#include <algorithm>
#include <new>

#include "xml/dom/DomNodePool.h"

namespace xml {

namespace {

// A text longer than this cannot be a node's value.
constexpr std::size_t kMaxUnits = 0x7FFFFFFF;

}  // namespace

char16_t* TdomNodeValue::allocate(std::uint32_t capacity, TdomNodePool* pool) {
  const std::size_t bytes = std::size_t{capacity} * sizeof(char16_t);
  if (pool && bytes <= TdomNodePool::kLargest) return static_cast<char16_t*>(pool->allocate(bytes));
  return static_cast<char16_t*>(::operator new(bytes));
}

void TdomNodeValue::free(char16_t* memory, std::uint32_t capacity, TdomNodePool* pool) {
  const std::size_t bytes = std::size_t{capacity} * sizeof(char16_t);
  if (pool && bytes <= TdomNodePool::kLargest) pool->release(memory, bytes);
  else ::operator delete(memory);
}

void TdomNodeValue::setOutside(char16_t* pointer, std::uint32_t size, std::uint32_t capacity) {
  std::memcpy(bytes_, &pointer, sizeof pointer);
  std::memcpy(bytes_ + kSizeAt, &size, sizeof size);
  std::memcpy(bytes_ + kCapacityAt, &capacity, sizeof capacity);
}

void TdomNodeValue::setInline(std::u16string_view text) {
  std::memcpy(bytes_, text.data(), text.size() * sizeof(char16_t));
  bytes_[kTagByte] = static_cast<unsigned char>(kInlineTag | text.size());
}

void TdomNodeValue::release(TdomNodePool* pool) {
  if (!isInline()) free(data(), size32(kCapacityAt), pool);
  bytes_[kTagByte] = kInlineTag;
}

void TdomNodeValue::assign(std::u16string_view text, TdomNodePool* pool) {
  if (text.size() > kMaxUnits) throw std::length_error("node value too long");
  if (text.size() <= kInlineUnits) {
    // The text may lie in this value's own memory: copied before that goes.
    char16_t copy[kInlineUnits];
    std::copy(text.begin(), text.end(), copy);
    release(pool);
    setInline({copy, text.size()});
    return;
  }
  const auto size = static_cast<std::uint32_t>(text.size());
  if (!isInline() && size32(kCapacityAt) >= size) {
    std::memmove(data(), text.data(), text.size() * sizeof(char16_t));
    std::memcpy(bytes_ + kSizeAt, &size, sizeof size);
    return;
  }
  char16_t* memory = allocate(size, pool);
  std::memcpy(memory, text.data(), text.size() * sizeof(char16_t));
  release(pool);
  setOutside(memory, size, size);
}

void TdomNodeValue::append(std::u16string_view text, TdomNodePool* pool) {
  const std::size_t old = size();
  if (text.size() > kMaxUnits - old) throw std::length_error("node value too long");
  const std::size_t total = old + text.size();
  if (total <= kInlineUnits) {
    std::memcpy(bytes_ + old * sizeof(char16_t), text.data(), text.size() * sizeof(char16_t));
    bytes_[kTagByte] = static_cast<unsigned char>(kInlineTag | total);
    return;
  }
  if (!isInline() && size32(kCapacityAt) >= total) {
    std::memcpy(data() + old, text.data(), text.size() * sizeof(char16_t));
    const auto size = static_cast<std::uint32_t>(total);
    std::memcpy(bytes_ + kSizeAt, &size, sizeof size);
    return;
  }
  // Text appended once is often appended again (references joining their text).
  const auto capacity = static_cast<std::uint32_t>(std::min(kMaxUnits, std::max(total, old + old / 2)));
  char16_t* memory = allocate(capacity, pool);
  const std::u16string_view before = view();
  std::memcpy(memory, before.data(), old * sizeof(char16_t));
  std::memcpy(memory + old, text.data(), text.size() * sizeof(char16_t));
  release(pool);
  setOutside(memory, static_cast<std::uint32_t>(total), capacity);
}

}  // namespace xml
