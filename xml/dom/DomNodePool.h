#pragma once
// The memory of the nodes one document makes and of their long values: carved from large
// blocks, a freed cell kept for the next of its size (or a little smaller), and all blocks
// given back at once when the document goes. Every node is owned by the document that made it and freed no later
// than the document, so no node outlives its pool. A large document's blocks are large
// too, and on Linux are offered to the kernel for huge pages, so that its nodes take a
// page fault for each 2 MB instead of for each 4 KB; a freed document's large blocks serve
// the next large document of the process.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace xml {

class TdomNodePool {
 public:
  TdomNodePool() = default;
  ~TdomNodePool();
  TdomNodePool(const TdomNodePool&) = delete;
  TdomNodePool& operator=(const TdomNodePool&) = delete;

  // size is at most kLargest; the memory is aligned for any node.
  void* allocate(std::size_t size) {
    size = grainsOf(size) * kGrain;
    if (void* cell = takeFree(size / kGrain)) return cell;
    return carve(size);
  }
  // The same, but a freed cell up to half as large again serves before fresh memory does
  // (fresh memory costs a page fault, memory used before nothing): granted is the size of
  // the cell given, to be released with.
  void* allocate(std::size_t size, std::size_t& granted) {
    const std::size_t grains = grainsOf(size);
    if (freeCells_ > 0)
      for (std::size_t g = grains; g <= std::min(grains + grains / 2, kLargest / kGrain); ++g)
        if (void* cell = takeFree(g)) {
          granted = g * kGrain;
          return cell;
        }
    granted = grains * kGrain;
    return carve(granted);
  }
  void release(void* memory, std::size_t size);
  // From now on freed memory is not kept: the document is freeing all its nodes.
  void close() { closing_ = true; }

  static constexpr std::size_t kLargest = 2048;
  static constexpr std::size_t kGrain = alignof(std::max_align_t);
  // The memory allocate takes for size, in grains.
  static constexpr std::size_t grainsOf(std::size_t size) { return (size + kGrain - 1) / kGrain; }

 private:
  static constexpr std::size_t kBlockSize = 256 * 1024;
  // From this many small blocks on, each new block is a large one.
  static constexpr std::size_t kSmallBlocks = 8;
  static constexpr std::size_t kLargeBlockSize = 2 * 1024 * 1024;
  struct FreeCell {
    FreeCell* next;
  };
  struct FreeBlock {
    void operator()(std::byte* memory) const;
  };
  struct Block {
    std::unique_ptr<std::byte, FreeBlock> memory;
    std::size_t size;
  };
  void* allocateInNewBlock(std::size_t size);
  void* takeFree(std::size_t grains) {
    FreeCell*& cells = free_[grains];
    FreeCell* cell = cells;
    if (cell) {
      cells = cell->next;
      --freeCells_;
    }
    return cell;
  }
  void* carve(std::size_t size) {
    if (static_cast<std::size_t>(end_ - cursor_) < size) return allocateInNewBlock(size);
    void* memory = cursor_;
    cursor_ += size;
    return memory;
  }
  std::vector<Block> blocks_;
  std::byte* cursor_ = nullptr;
  std::byte* end_ = nullptr;
  FreeCell* free_[kLargest / kGrain + 1] = {};
  std::size_t freeCells_ = 0;
  bool closing_ = false;
};

}  // namespace xml
