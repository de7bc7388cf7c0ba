#pragma once
// Cutting a caption down to a width with a trailing "...".
#include <QFontMetrics>
#include <QString>

class QPainter;

namespace kit {

// The text unchanged when it fits; else the longest head of it (at most its length less two)
// plus "..." that fits. Nothing left to cut gives "...", which may still be too wide.
QString ShortenString(const QString& text, const QFontMetrics& metrics, int maxWidth);
QString ShortenString(const QString& text, const QPainter& canvas, int maxWidth);

}  // namespace kit
