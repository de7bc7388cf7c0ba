/*
 * Converts plug-in text to and from UTF-8, rejecting malformed input whole.
 */
#include "platform/PluginText.h"

#include <QStringDecoder>

namespace platform {

QByteArray pluginTextBytes(const QString& text) { return text.toUtf8(); }

bool pluginTextFromBytes(const QByteArray& bytes, QString& text) {
  // Stateless makes a sequence cut off at the end an error, not input awaiting more.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString decoded = decoder.decode(bytes);
  if (decoder.hasError()) {
    text.clear();
    return false;
  }
  if (decoded.startsWith(QChar(0xFEFF))) decoded.remove(0, 1);
  text = decoded;
  return true;
}

}  // namespace platform
