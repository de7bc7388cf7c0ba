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

}  // namespace platform
