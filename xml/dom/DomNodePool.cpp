#include "xml/dom/DomNodePool.h"

#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>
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

// The large blocks of freed documents, kept for the next large document of the process:
// fresh memory costs a page fault per page, memory used before costs nothing. Made once
// and never destroyed, so that a document freed while the process ends still finds it.
class LargeBlockCache {
 public:
  static LargeBlockCache& instance() {
    static auto* cache = new LargeBlockCache;
    return *cache;
  }
  std::byte* take() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (blocks_.empty()) return nullptr;
    std::byte* block = blocks_.back();
    blocks_.pop_back();
    return block;
  }
  // False when the cache is full: the caller frees the block.
  bool keep(std::byte* block) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (blocks_.size() >= kKept) return false;
    blocks_.push_back(block);
    return true;
  }

 private:
  // What a 10 MB document's nodes take: 128 MB at most stays with the process.
  static constexpr std::size_t kKept = 64;
  std::mutex mutex_;
  std::vector<std::byte*> blocks_;
};

}  // namespace

void TdomNodePool::FreeBlock::operator()(std::byte* memory) const { std::free(memory); }

TdomNodePool::~TdomNodePool() {
  for (Block& block : blocks_) {
#ifdef XML_POOL_POISONS
    ASAN_UNPOISON_MEMORY_REGION(block.memory.get(), block.size);
#else
    if (block.size == kLargeBlockSize && LargeBlockCache::instance().keep(block.memory.get())) block.memory.release();
#endif
  }
}

void* TdomNodePool::allocateInNewBlock(std::size_t size) {
  // The rest of the old block is left unused: it is smaller than this node.
  const bool large = blocks_.size() >= kSmallBlocks;
  const std::size_t blockSize = large ? kLargeBlockSize : kBlockSize;
  // A large block starts on a 2 MB boundary, where a huge page can map it whole.
  std::byte* memory = large ? LargeBlockCache::instance().take() : nullptr;
  if (!memory) {
    memory = static_cast<std::byte*>(std::aligned_alloc(large ? kLargeBlockSize : kGrain, blockSize));
    if (!memory) throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only advice: where huge pages are off the block is mapped page by page as before.
    if (large) madvise(memory, blockSize, MADV_HUGEPAGE);
#endif
  }
  blocks_.push_back({std::unique_ptr<std::byte, FreeBlock>(memory), blockSize});
  cursor_ = memory + size;
  end_ = memory + blockSize;
  return memory;
}

void TdomNodePool::release(void* memory, std::size_t size) {
  size = RoundUp(size, kGrain);
#ifdef XML_POOL_POISONS
  ASAN_POISON_MEMORY_REGION(memory, size);
#else
  if (closing_) return;
  FreeCell*& cells = free_[size / kGrain];
  cells = new (memory) FreeCell{cells};
  ++freeCells_;
#endif
}

}  // namespace xml
