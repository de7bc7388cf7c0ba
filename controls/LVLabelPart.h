#pragma once
// The text of a cell: inset 6 pixels each side, cut with "..." to fit, right-aligned in
// Right columns; selected rows in the highlight colours.
#include "controls/PZDrawPart.h"

class TPZCustomListView;

class TLVLabelPart : public TPZDrawPart {
 public:
  explicit TLVLabelPart(TPZCustomListView& view) : view_(view) {}
  void Draw(QPainter& painter, int row, int column, TPZDrawState state, QRect& rect) override;
  int Width(int row, int column) override;

 private:
  TPZCustomListView& view_;
};
