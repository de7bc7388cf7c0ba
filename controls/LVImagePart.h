#pragma once
// The image at the start of a row's first cell: the row's own image from the view's image
// list, else the view's ItemImage, else nothing. It takes the image width + 6.
#include "controls/PZDrawPart.h"

class TPZCustomListView;

class TLVImagePart : public TPZDrawPart {
 public:
  explicit TLVImagePart(TPZCustomListView& view) : view_(view) {}
  void Draw(QPainter& painter, int row, int column, TPZDrawState state, QRect& rect) override;
  int Width(int row, int column) override;

 private:
  const class QPixmap* ImageOf(int row) const;
  TPZCustomListView& view_;
};
