#pragma once
// Internal to the xBase engine (callers use XBaseConnection.h, XBaseTable.h, XBaseField.h,
// XBaseIndex.h, XBaseCodes.h and XBaseLimits.h).
// The keys of one tag in memory: fixed-length keys with their record numbers, sorted by
// key bytes then record number, in blocks of at most kKeyBlockEntries so that an insert
// or removal moves one block only.
#include <cstdint>
#include <string_view>
#include <vector>

namespace xbase::detail {

class KeyList {
 public:
  struct Pos {
    std::size_t block = 0;
    int index = 0;
  };

  explicit KeyList(int keyLength = 1) : keyLength_(keyLength) {}
  int keyLength() const { return keyLength_; }
  std::size_t size() const { return size_; }
  void clear();
  // Builds from entries (key bytes followed by a 4-byte record number) in any order.
  void load(std::vector<char> entries);
  void insert(const char* key, std::uint32_t recno);
  bool erase(const char* key, std::uint32_t recno);

  // First entry whose leading len bytes are >= key (and, when recno is given and len is the
  // key length, whose record number is >= recno among equal keys).
  Pos lowerBound(const char* key, int len, std::uint32_t recno = 0) const;
  Pos begin() const { return Pos{0, 0}; }
  bool atEnd(Pos p) const { return p.block >= blocks_.size(); }
  Pos next(Pos p) const;
  // The entry before p; false when p is the first.
  bool prev(Pos& p) const;
  Pos last() const;
  const char* key(Pos p) const { return entry(p); }
  std::uint32_t recno(Pos p) const;

  // Every record number once and only once, from 1 to count.
  bool coversRecords(std::uint32_t count) const;

 private:
  struct Block {
    std::vector<char> data;
    int count = 0;
  };
  const char* entry(Pos p) const { return blocks_[p.block].data.data() + std::size_t(p.index) * entrySize(); }
  std::size_t entrySize() const { return std::size_t(keyLength_) + 4; }
  int compare(const char* entry, const char* key, int len, std::uint32_t recno) const;

  int keyLength_;
  std::size_t size_ = 0;
  std::vector<Block> blocks_;
};

}  // namespace xbase::detail
