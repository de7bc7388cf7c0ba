#pragma once
// A cell text cut to its width as the owner-drawn list view shows it: characters go from
// the end one at a time while more than one is left and it is still too wide with "...";
// "..." is added when the shortened text then fits with it. A one-character text never
// gets it.
#include <QFontMetrics>
#include <QString>

QString PZEllipsis(const QString& text, const QFontMetrics& metrics, int width);
