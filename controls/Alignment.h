/*
 * Maps the three text alignments to Qt's horizontal flags; the result carries no vertical flag.
 */
#pragma once
// Horizontal alignment of a control's text.
#include <Qt>

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

inline Qt::Alignment ToQtAlignment(TAlignment a) {
  switch (a) {
    case TAlignment::taLeftJustify: return Qt::AlignLeft;
    case TAlignment::taRightJustify: return Qt::AlignRight;
    case TAlignment::taCenter: return Qt::AlignHCenter;
  }
  // Reached only by a value outside the enumerators.
  return Qt::AlignLeft;
}
