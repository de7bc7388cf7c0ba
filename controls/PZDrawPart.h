#pragma once
// One part of a cell of the owner-drawn list view (its image, its label...), drawn left
// to right: each part draws at the rectangle's left edge and moves the edge past itself.
#include <QFlags>
#include <QPoint>
#include <QRect>
#include <Qt>

class QPainter;

enum class TPZDrawStateFlag { diSelected = 1, diFocused = 2 };
using TPZDrawState = QFlags<TPZDrawStateFlag>;

class TPZDrawPart {
 public:
  virtual ~TPZDrawPart() = default;
  virtual void Draw(QPainter& painter, int row, int column, TPZDrawState state, QRect& rect) = 0;
  // A press on the part; true when the part took it (the row handling gets it otherwise).
  virtual bool MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, QPoint, const QRect&) { return false; }
  virtual int Width(int row, int column) = 0;
};
