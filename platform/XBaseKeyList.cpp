/*
 * Keeps the keys of one tag in order on two levels: a sorted list of blocks, each a packed run of
 * key bytes followed by a 4-byte record number. A search finds the block by its last entry, then
 * the entry inside it; insert and erase go through that same search, so they rely on the order
 * load sets up. No block is ever left empty, because the search, prev and last all read the entry
 * at count - 1. Positions are plain indexes, so one kept across an insert or erase may name
 * another entry.
 */
#include "platform/XBaseKeyList.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "platform/XBaseLimits.h"

namespace xbase::detail {
namespace {
// Copied bytewise because the number follows a key of arbitrary length and may be unaligned.
std::uint32_t readRecno(const char* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
}  // namespace

void KeyList::clear() {
  blocks_.clear();
  size_ = 0;
}

std::uint32_t KeyList::recno(Pos p) const { return readRecno(entry(p) + keyLength_); }

// The record number breaks ties only when the whole key is compared and recno is not 0. For key
// AB, the entry AB/7 is below recno 9 (-1) but equal when recno is 0.
int KeyList::compare(const char* e, const char* key, int len, std::uint32_t recno) const {
  int c = std::memcmp(e, key, std::size_t(len));
  if (c != 0 || len < keyLength_ || recno == 0) return c;
  const std::uint32_t r = readRecno(e + keyLength_);
  return r < recno ? -1 : (r > recno ? 1 : 0);
}

// Sorts a list of entry numbers instead of the entries, so each entry is copied once, straight
// into its block.
void KeyList::load(std::vector<char> entries) {
  clear();
  const std::size_t es = entrySize();
  const std::size_t n = entries.size() / es;
  std::vector<std::uint32_t> order(n);
  std::iota(order.begin(), order.end(), 0u);
  const char* base = entries.data();
  const int kl = keyLength_;
  auto less = [&](std::uint32_t a, std::uint32_t b) {
    const char* ea = base + a * es;
    const char* eb = base + b * es;
    int c = std::memcmp(ea, eb, std::size_t(kl));
    if (c != 0) return c < 0;
    return readRecno(ea + kl) < readRecno(eb + kl);
  };
  // An index file holds its keys sorted already.
  if (!std::is_sorted(order.begin(), order.end(), less)) std::sort(order.begin(), order.end(), less);
  // Blocks filled to three quarters leave room for inserts.
  const std::size_t per = std::size_t(kKeyBlockEntries) * 3 / 4;
  // With 512 entries to a block, per is 384: 1000 entries become blocks of 384, 384 and 232.
  for (std::size_t i = 0; i < n; i += per) {
    Block b;
    b.count = int(std::min(per, n - i));
    // Allocated at full capacity whatever the count, since insert shifts entries in place without
    // resizing.
    b.data.resize(std::size_t(kKeyBlockEntries) * es);
    for (int j = 0; j < b.count; ++j) std::memcpy(&b.data[std::size_t(j) * es], base + order[i + std::size_t(j)] * es, es);
    blocks_.push_back(std::move(b));
  }
  size_ = n;
}

KeyList::Pos KeyList::lowerBound(const char* key, int len, std::uint32_t recno) const {
  // The first block whose last entry is not below the key.
  std::size_t lo = 0, hi = blocks_.size();
  while (lo < hi) {
    const std::size_t mid = (lo + hi) / 2;
    const Block& b = blocks_[mid];
    const char* lastEntry = b.data.data() + std::size_t(b.count - 1) * entrySize();
    if (compare(lastEntry, key, len, recno) < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  // Every entry is below the key: this is the position atEnd recognises.
  if (lo == blocks_.size()) return Pos{lo, 0};
  const Block& b = blocks_[lo];
  int l = 0, h = b.count;
  while (l < h) {
    const int mid = (l + h) / 2;
    if (compare(b.data.data() + std::size_t(mid) * entrySize(), key, len, recno) < 0)
      l = mid + 1;
    else
      h = mid;
  }
  return Pos{lo, l};
}

KeyList::Pos KeyList::next(Pos p) const {
  if (atEnd(p)) return p;
  if (++p.index >= blocks_[p.block].count) {
    ++p.block;
    p.index = 0;
  }
  return p;
}

// Also accepts the end position, from which it steps back to the last entry.
bool KeyList::prev(Pos& p) const {
  if (p.index > 0) {
    --p.index;
    return true;
  }
  if (p.block == 0) return false;
  --p.block;
  p.index = blocks_[p.block].count - 1;
  return true;
}

KeyList::Pos KeyList::last() const {
  if (blocks_.empty()) return Pos{0, 0};
  return Pos{blocks_.size() - 1, blocks_.back().count - 1};
}

// Does not look for duplicates: the same key and record number inserted twice are held twice.
void KeyList::insert(const char* key, std::uint32_t recno) {
  const std::size_t es = entrySize();
  if (blocks_.empty()) {
    Block b;
    b.data.resize(std::size_t(kKeyBlockEntries) * es);
    std::memcpy(b.data.data(), key, std::size_t(keyLength_));
    std::memcpy(b.data.data() + keyLength_, &recno, 4);
    b.count = 1;
    blocks_.push_back(std::move(b));
    size_ = 1;
    return;
  }
  Pos p = lowerBound(key, keyLength_, recno);
  // A key above all others goes at the end of the last block.
  if (p.block == blocks_.size()) p = Pos{blocks_.size() - 1, blocks_.back().count};
  Block* b = &blocks_[p.block];
  if (b->count == kKeyBlockEntries) {
    // Split the full block in two halves.
    Block right;
    right.data.resize(std::size_t(kKeyBlockEntries) * es);
    const int half = kKeyBlockEntries / 2;
    right.count = b->count - half;
    std::memcpy(right.data.data(), b->data.data() + std::size_t(half) * es, std::size_t(right.count) * es);
    b->count = half;
    blocks_.insert(blocks_.begin() + std::ptrdiff_t(p.block) + 1, std::move(right));
    // Inserting into blocks_ may move its elements, so the pointer is taken again.
    b = &blocks_[p.block];
    // With half at 256, index 300 becomes 44 in the right block, while index 256 stays as the left
    // block's new end.
    if (p.index > half) {
      p.index -= half;
      ++p.block;
      b = &blocks_[p.block];
    }
  }
  char* at = b->data.data() + std::size_t(p.index) * es;
  std::memmove(at + es, at, std::size_t(b->count - p.index) * es);
  std::memcpy(at, key, std::size_t(keyLength_));
  std::memcpy(at + keyLength_, &recno, 4);
  ++b->count;
  ++size_;
}

bool KeyList::erase(const char* key, std::uint32_t recno) {
  Pos p = lowerBound(key, keyLength_, recno);
  if (atEnd(p) || compare(entry(p), key, keyLength_, recno) != 0) return false;
  Block& b = blocks_[p.block];
  const std::size_t es = entrySize();
  char* at = b.data.data() + std::size_t(p.index) * es;
  std::memmove(at, at + es, std::size_t(b.count - p.index - 1) * es);
  --b.count;
  --size_;
  if (b.count == 0) blocks_.erase(blocks_.begin() + std::ptrdiff_t(p.block));
  return true;
}

// With the size equal to count, no number out of range and none repeated, none can be absent: 1,
// 3, 3 fails at the second 3.
bool KeyList::coversRecords(std::uint32_t count) const {
  if (size_ != count) return false;
  std::vector<bool> seen(std::size_t(count) + 1, false);
  for (Pos p = begin(); !atEnd(p); p = next(p)) {
    const std::uint32_t r = recno(p);
    if (r == 0 || r > count || seen[r]) return false;
    seen[r] = true;
  }
  return true;
}

}  // namespace xbase::detail
