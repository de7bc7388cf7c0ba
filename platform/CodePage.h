#pragma once
// Tables and INI files hold 8-bit text in Windows-1252; the program works in QString.
// Conversion happens here, at the layer that reads or writes the bytes.
#include <QByteArray>
#include <QString>
#include <string_view>

namespace platform {

QString fromWindows1252(std::string_view bytes);
inline QString fromWindows1252(const QByteArray& bytes) {
  return fromWindows1252(std::string_view(bytes.constData(), size_t(bytes.size())));
}
// Characters Windows-1252 cannot hold become '?'.
QByteArray toWindows1252(const QString& text);
// The characters of the text Windows-1252 cannot hold (each once, in the order they come),
// which toWindows1252 would write as '?'. Empty when the text can be stored as typed.
QString unstorableInWindows1252(const QString& text);
// Whether the text holds a control character (U+0000-U+001F or U+007F): a line break, a
// tab, a NUL. No stored text and no header line of a mail may hold one.
bool holdsControlCharacter(const QString& text);
// Stored bytes for a message or a listing: as fromWindows1252, but the control bytes
// (0x00-0x1F, 0x7F) are shown by their Unicode pictures (a NUL as U+2400), so that none
// cuts a message short or goes unseen, and each byte stays one character.
QString visibleText(std::string_view bytes);
inline QString visibleText(const QByteArray& bytes) {
  return visibleText(std::string_view(bytes.constData(), size_t(bytes.size())));
}

}  // namespace platform
