#include "platform/email/MailHeader.h"

#include <QStringList>
#include <algorithm>

#include "platform/email/AddressList.h"

namespace tvkemail {

namespace {

constexpr qsizetype kFoldAt = 78;
// A word longer than this is written encoded, so that it can be split over lines.
constexpr qsizetype kLongestWord = 76;
// UTF-8 bytes per encoded word: 60 characters of base64, 72 with its frame.
constexpr qsizetype kEncodedBytes = 45;

bool PlainAscii(const QString& text) {
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 32 && c.unicode() <= 126; });
}

bool IsAtextOrBlank(QChar c) { return IsAtext(c) || c == QLatin1Char(' '); }

// Plain ASCII whose words can each stand on a line, and nothing a reader would decode.
bool WritableAsItStands(const QString& text) {
  if (!PlainAscii(text) || text.contains(QLatin1String("=?"))) return false;
  const QStringList words = text.split(QLatin1Char(' '));
  return std::all_of(words.begin(), words.end(), [](const QString& w) { return w.size() <= kLongestWord; });
}

QList<QByteArray> EncodedWords(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  QList<QByteArray> words;
  for (qsizetype i = 0; i < utf8.size();) {
    qsizetype n = std::min(kEncodedBytes, utf8.size() - i);
    // A character's bytes stay in one word.
    while (i + n < utf8.size() && (uchar(utf8[i + n]) & 0xC0) == 0x80) --n;
    words << "=?UTF-8?B?" + utf8.mid(i, n).toBase64() + "?=";
    i += n;
  }
  return words;
}

QList<QByteArray> Words(const QString& text) {
  QList<QByteArray> words;
  for (const QString& word : text.split(QLatin1Char(' '))) words << word.toLatin1();
  return words;
}

QList<QByteArray> DisplayNameWords(const QString& name) {
  if (name.isEmpty()) return {};
  if (!WritableAsItStands(name)) return EncodedWords(name);
  if (std::all_of(name.begin(), name.end(), IsAtextOrBlank)) return Words(name);
  // A quoted string may be folded at its blanks: unfolding gives the same text back.
  QString quoted = name;
  quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
  return Words(QLatin1Char('"') + quoted + QLatin1Char('"'));
}

// The header's words joined by blanks, a line break put before a word that would carry
// the line past kFoldAt (never before an empty word: a line of blanks alone is not allowed).
QByteArray Fold(const char* name, const QList<QByteArray>& words) {
  QByteArray out = QByteArray(name) + ':';
  const qsizetype nameLength = out.size();
  qsizetype line = nameLength;
  for (const QByteArray& word : words) {
    if (line > nameLength && !word.isEmpty() && line + 1 + word.size() > kFoldAt) {
      out += "\r\n";
      line = 0;
    }
    out += ' ' + word;
    line += 1 + word.size();
  }
  return out + "\r\n";
}

}  // namespace

QByteArray AddressHeader(const char* name, const QList<TMailbox>& mailboxes) {
  QList<QByteArray> words;
  for (qsizetype i = 0; i < mailboxes.size(); ++i) {
    const TMailbox& mailbox = mailboxes[i];
    const QList<QByteArray> nameWords = DisplayNameWords(mailbox.DisplayName);
    words << nameWords;
    words << (nameWords.isEmpty() ? mailbox.Address.toLatin1() : '<' + mailbox.Address.toLatin1() + '>');
    if (i + 1 < mailboxes.size()) words.last() += ',';
  }
  return Fold(name, words);
}

QByteArray TextHeader(const char* name, const QString& text) {
  return Fold(name, WritableAsItStands(text) ? Words(text) : EncodedWords(text));
}

}  // namespace tvkemail
