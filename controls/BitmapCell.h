#pragma once
// Cutting one image out of a strip of equal cells (button glyph sets, check images).
#include <QImage>

class QPicture;

namespace kit {

// Cells are numbered left to right, then top to bottom. Columns and rows below 1 count as
// 1, an index below 0 as 0. dest becomes the cell (source width / columns by source height
// / rows), in the source's format, so transparency travels with it.
void AssignBitmapCell(const QImage& source, QImage& dest, int columns, int rows, int index);
// For a drawn picture: dest is filled with silver and the picture drawn shifted so that the
// cell lands at the origin.
void AssignBitmapCell(const QPicture& source, QImage& dest, int columns, int rows, int index);

}  // namespace kit
