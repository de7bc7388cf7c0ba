#pragma once
// Text files passed between the program and its plug-ins (the e-mail's message body, the
// plug-in's settings file with its recipient list) are UTF-8, whatever the program's
// tables hold: an agent's name in any letters reaches the other side as typed. Both sides
// write and read them through these two routines; opening the file is the caller's.
#include <QByteArray>
#include <QString>

namespace platform {

// The text as the file's bytes: UTF-8, no byte-order mark.
QByteArray pluginTextBytes(const QString& text);

// The file's bytes as text; a UTF-8 byte-order mark is dropped. False (text empty) when
// the bytes are not UTF-8: a file written in another code page is refused rather than
// read with its letters garbled.
bool pluginTextFromBytes(const QByteArray& bytes, QString& text);

}  // namespace platform
