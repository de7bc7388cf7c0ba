#pragma once
// Fonts by the height the forms give them: a positive height is the text cell (ascent plus
// descent), a negative one the character height, both in the painter's logical units;
// text is placed by the top-left corner of its cell.
#include <QFont>
#include <QPointF>
#include <QString>

class QPainter;

// "Arial", "Courier New", "Times New Roman" and "Helvetica" reach their metric-compatible
// faces through fontconfig.
QFont FormFont(const QString& family, int height, bool bold = false, bool italic = false, bool underline = false);
// The advance width of the text in the font, in the font's logical units.
double FormTextWidth(const QFont& font, const QString& text);
// The cell height of the font.
double FormTextHeight(const QFont& font);
// Draws the text with the top-left corner of its cell at the point.
void FormTextOut(QPainter& painter, const QPointF& topLeft, const QString& text);
