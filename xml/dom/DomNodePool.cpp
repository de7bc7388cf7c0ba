#include "xml/dom/DomNodePool.h"

#include <cstdlib>
#include <new>
#if defined(__linux__)
#include <sys/mman.h>
#endif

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

void TdomNodePool::FreeBlock::operator()(std::byte* memory) const { std::free(memory); }

void* TdomNodePool::allocateInNewBlock(std::size_t size) {
  // The rest of the old block is left unused: it is smaller than this node.
  const bool large = blocks_.size() >= kSmallBlocks;
  const std::size_t blockSize = large ? kLargeBlockSize : kBlockSize;
  // A large block starts on a 2 MB boundary, where a huge page can map it whole.
  auto* memory = static_cast<std::byte*>(std::aligned_alloc(large ? kLargeBlockSize : kGrain, blockSize));
  if (!memory) throw std::bad_alloc();
  blocks_.push_back({std::unique_ptr<std::byte, FreeBlock>(memory), blockSize});
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  // Only advice: where huge pages are off the block is mapped page by page as before.
  if (large) madvise(memory, blockSize, MADV_HUGEPAGE);
#endif
  cursor_ = memory + size;
  end_ = memory + blockSize;
  return memory;
}

TdomNodePool::~TdomNodePool() {
#ifdef XML_POOL_POISONS
  for (Block& block : blocks_) ASAN_UNPOISON_MEMORY_REGION(block.memory.get(), block.size);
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
