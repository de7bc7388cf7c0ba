#include "xml/dom/DomNodePool.h"

// Under AddressSanitizer freed memory is poisoned and never reused, so that a node used
// after it was freed is still reported.
#if defined(__SANITIZE_ADDRESS__)
#define XML_POOL_POISONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define XML_POOL_POISONS 1
#endif
#endif
#ifdef XML_POOL_POISONS
#include <sanitizer/asan_interface.h>
#endif

namespace xml {

namespace {

constexpr std::size_t RoundUp(std::size_t size, std::size_t grain) { return (size + grain - 1) / grain * grain; }

}  // namespace

void* TdomNodePool::allocateInNewBlock(std::size_t size) {
  // The rest of the old block is left unused: it is smaller than this node.
  blocks_.emplace_back(new std::byte[kBlockSize]);
  cursor_ = blocks_.back().get() + size;
  end_ = blocks_.back().get() + kBlockSize;
  return blocks_.back().get();
}

TdomNodePool::~TdomNodePool() {
#ifdef XML_POOL_POISONS
  for (auto& block : blocks_) ASAN_UNPOISON_MEMORY_REGION(block.get(), kBlockSize);
#endif
}

void TdomNodePool::release(void* memory, std::size_t size) {
  size = RoundUp(size, kGrain);
#ifdef XML_POOL_POISONS
  ASAN_POISON_MEMORY_REGION(memory, size);
#else
  if (closing_) return;
  FreeCell*& cells = free_[size / kGrain];
  cells = new (memory) FreeCell{cells};
#endif
}

}  // namespace xml
