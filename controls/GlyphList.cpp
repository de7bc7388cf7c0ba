/*
 * Images are kept in numbered slots, with images_ and used_ growing in step. Deleting never
 * shortens them, so the numbers held for other images stay valid. The cache hands out one list per
 * size, and a use count decides when the cache itself may go.
 */
#include "controls/GlyphList.h"

#include <algorithm>

int TGlyphList::Add(const QPixmap& image) {
  auto freeSlot = std::find(used_.begin(), used_.end(), false);
  // With slots used, free, used the answer is 1; with all three used it is 3 and both vectors
  // grow.
  int index = int(freeSlot - used_.begin());
  if (freeSlot == used_.end()) {
    images_.emplace_back();
    used_.push_back(false);
  }
  images_[index] = image;
  used_[index] = true;
  ++count_;
  return index;
}

void TGlyphList::Delete(int index) {
  if (index < 0 || index >= int(used_.size()) || !used_[index]) return;
  used_[index] = false;
  images_[index] = QPixmap();
  --count_;
}

QPixmap TGlyphList::Image(int index) const {
  if (index < 0 || index >= int(images_.size()) || !used_[index]) return QPixmap();
  return images_[index];
}

TGlyphList* TGlyphCache::GetList(QSize size) {
  for (auto it = lists_.rbegin(); it != lists_.rend(); ++it)
    if ((*it)->Size() == size) return it->get();
  lists_.push_back(std::make_unique<TGlyphList>(size));
  return lists_.back().get();
}

void TGlyphCache::ReturnList(TGlyphList* list) {
  if (!list || list->Count() != 0) return;
  lists_.erase(std::remove_if(lists_.begin(), lists_.end(), [list](const auto& l) { return l.get() == list; }),
               lists_.end());
}

namespace {
TGlyphCache* cache = nullptr;
int glyphCount = 0;
}  // namespace

TGlyphCache* GlyphCache() { return cache; }

void AcquireGlyphCache() {
  if (!cache) cache = new TGlyphCache;
  ++glyphCount;
}

void ReleaseGlyphCache() {
  if (--glyphCount <= 0) {
    glyphCount = 0;
    // A cache that still holds lists survives a count of zero and is taken up again by the next
    // AcquireGlyphCache.
    if (cache && cache->Empty()) {
      delete cache;
      cache = nullptr;
    }
  }
}
