#pragma once
// Header lines of an outgoing message, folded so that no line passes the mail standard's
// 998 characters (each line kept near 78 where the text allows): address lists folded
// between their addresses and words, texts beyond plain ASCII or with words too long to
// fold written as encoded words.
#include <QByteArray>
#include <QList>
#include <QString>

#include "platform/email/AddressList.h"

namespace tvkemail {

// "Name: a, b,\r\n c\r\n" for an address header (From, To, Cc).
QByteArray AddressHeader(const char* name, const QList<TMailbox>& mailboxes);
// "Name: text\r\n" for a header of free text (Subject).
QByteArray TextHeader(const char* name, const QString& text);

}  // namespace tvkemail
