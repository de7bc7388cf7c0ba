#pragma once
// Header lines of an outgoing message, folded so that no line passes 78 characters, nor 76
// where it holds an encoded word (only a word that cannot be split, as a very long
// address, stands longer on a line of its own): address lists folded between their
// addresses and words, texts beyond plain ASCII or with words too long to fold written as
// encoded words sized to the room left on each line, parameters (a boundary, a file
// name) folded between them and split into numbered sections when one is too long.
#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

#include "platform/email/AddressList.h"

namespace tvkemail {

// "Name: a, b,\r\n c\r\n" for an address header (From, To, Cc).
QByteArray AddressHeader(const char* name, const QList<TMailbox>& mailboxes);
// "Name: text\r\n" for a header of free text (Subject).
QByteArray TextHeader(const char* name, const QString& text);
// "Name: value; attribute=\"text\"\r\n" for a header with parameters (Content-Type,
// Content-Disposition). A text that is not plain printable ASCII, or holds '"' or '\',
// is written in the extended form ("attribute*=UTF-8''..."), in numbered sections
// ("attribute*0*=", "attribute*1*=" ...) when it is too long for one line.
QByteArray ParameterHeader(const char* name, const QByteArray& value,
                           const QList<std::pair<QByteArray, QString>>& parameters);
// "Message-ID: <unique@domain>\r\n", the domain that of the sender's address.
QByteArray MessageIdHeader(const QString& senderAddress);

}  // namespace tvkemail
