#pragma once
// Shared stores of button state images, one per image size. A slot is taken at the first
// free place (the list grows by one when none is free); deleting only frees the slot.
// The cache lives while any button glyph exists.
#include <QPixmap>
#include <QSize>
#include <memory>
#include <vector>

class TGlyphList {
 public:
  explicit TGlyphList(QSize size) : size_(size) {}
  QSize Size() const { return size_; }
  int Count() const { return count_; }
  int Capacity() const { return int(images_.size()); }
  // Stores the image and answers its slot.
  int Add(const QPixmap& image);
  void Delete(int index);
  QPixmap Image(int index) const;

 private:
  QSize size_;
  std::vector<QPixmap> images_;
  std::vector<bool> used_;
  int count_ = 0;
};

class TGlyphCache {
 public:
  // The list for images of this size; searched from the newest list back, made when none.
  TGlyphList* GetList(QSize size);
  // Gives a list back; an empty one is freed.
  void ReturnList(TGlyphList* list);
  bool Empty() const { return lists_.empty(); }
  int ListCount() const { return int(lists_.size()); }

 private:
  std::vector<std::unique_ptr<TGlyphList>> lists_;
};

// The one cache of the process, made with the first button glyph and freed with the last
// when it is empty. Null while no glyph exists.
TGlyphCache* GlyphCache();
void AcquireGlyphCache();
void ReleaseGlyphCache();
