#include "platform/email/MailHeader.h"

#include <QStringList>
#include <QUuid>
#include <algorithm>

#include "platform/email/AddressList.h"

namespace tvkemail {

namespace {

constexpr qsizetype kFoldAt = 78;
// A line holding an encoded word.
constexpr qsizetype kFoldEncodedAt = 76;
// A word longer than this is written encoded, so that it can be split over lines.
constexpr qsizetype kLongestWord = 76;
// "=?UTF-8?B?" and "?=" around the base64 of an encoded word.
constexpr qsizetype kEncodedFrame = 12;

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

// One piece of a header's text: a word written as it stands, or a text written as encoded
// words, cut to the room each line has.
struct TToken {
  QByteArray Word;
  QString Encoded;
  bool IsEncoded = false;
};

TToken Plain(const QByteArray& word) { return TToken{word, {}, false}; }
TToken Encode(const QString& text) { return TToken{{}, text, true}; }

QList<TToken> Words(const QString& text) {
  QList<TToken> words;
  for (const QString& word : text.split(QLatin1Char(' '))) words << Plain(word.toLatin1());
  return words;
}


// The header's tokens joined by blanks, a line break put before a word that would carry
// the line past its limit (never before an empty word: a line of blanks alone is not
// allowed; before the first word only when the header's name leaves it no room); encoded
// text fills each line's room with encoded words.
QByteArray Fold(const char* name, const QList<TToken>& tokens) {
  QByteArray out = QByteArray(name) + ':';
  qsizetype line = out.size();
  bool lineHasEncoded = false;
  const auto newLine = [&] {
    out += "\r\n";
    line = 0;
    lineHasEncoded = false;
  };
  const auto put = [&](const QByteArray& word, bool encoded) {
    out += ' ' + word;
    line += 1 + word.size();
    lineHasEncoded = lineHasEncoded || encoded;
  };
  for (const TToken& token : tokens) {
    if (!token.IsEncoded) {
      const qsizetype limit = lineHasEncoded ? kFoldEncodedAt : kFoldAt;
      // (A fresh continuation line is at 0: a word too long for any line stands there.)
      if (line > 0 && !token.Word.isEmpty() && line + 1 + token.Word.size() > limit) newLine();
      put(token.Word, false);
      continue;
    }
    const QByteArray utf8 = token.Encoded.toUtf8();
    for (qsizetype i = 0; i < utf8.size();) {
      const qsizetype room = kFoldEncodedAt - line - 1 - kEncodedFrame;
      qsizetype n = std::min(room / 4 * 3, utf8.size() - i);
      // A character's bytes stay in one word.
      while (n > 0 && i + n < utf8.size() && (uchar(utf8[i + n]) & 0xC0) == 0x80) --n;
      if (n <= 0) {
        // No room for a character here: a fresh line has room for 45 bytes.
        newLine();
        continue;
      }
      put("=?UTF-8?B?" + utf8.mid(i, n).toBase64() + "?=", true);
      i += n;
    }
  }
  return out + "\r\n";
}

QList<TToken> DisplayNameWords(const QString& name) {
  if (name.isEmpty()) return {};
  if (!WritableAsItStands(name)) return {Encode(name)};
  if (std::all_of(name.begin(), name.end(), IsAtextOrBlank)) return Words(name);
  // A quoted string may be folded at its blanks: unfolding gives the same text back.
  QString quoted = name;
  quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
  return Words(QLatin1Char('"') + quoted + QLatin1Char('"'));
}

bool QuotableAsItStands(const QString& text) {
  return PlainAscii(text) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\\'));
}

// The parameter's words: attribute="text" where that fits a line, else the extended form,
// in as many numbered sections as the line length needs. Each but the last of the
// header's parameters ends in ";" (last tells).
QList<TToken> ParameterWords(const QByteArray& attribute, const QString& text, bool last) {
  const QByteArray end = last ? QByteArray() : QByteArray(";");
  const qsizetype room = kFoldAt - 1 - end.size();
  if (QuotableAsItStands(text)) {
    const QByteArray word = attribute + "=\"" + text.toLatin1() + '"';
    if (word.size() <= room) return {Plain(word + end)};
  }
  const QByteArray encoded = text.toUtf8().toPercentEncoding("!#$&+-.^_`|~");
  const QByteArray whole = attribute + "*=UTF-8''" + encoded;
  if (whole.size() <= room) return {Plain(whole + end)};
  QList<TToken> sections;
  for (qsizetype i = 0, n = 0; i < encoded.size(); ++n) {
    const QByteArray head = attribute + '*' + QByteArray::number(n) + "*=" + (n == 0 ? "UTF-8''" : "");
    // Room for the section's ";" too.
    qsizetype take = std::min(kFoldAt - 2 - head.size(), encoded.size() - i);
    // A "%XX" stays whole.
    if (i + take < encoded.size()) {
      if (encoded[i + take - 1] == '%') take -= 1;
      else if (encoded[i + take - 2] == '%') take -= 2;
    }
    const bool final = i + take >= encoded.size();
    sections << Plain(head + encoded.mid(i, take) + (final ? end : QByteArray(";")));
    i += take;
  }
  return sections;
}

}  // namespace

QByteArray AddressHeader(const char* name, const QList<TMailbox>& mailboxes) {
  QList<TToken> tokens;
  for (qsizetype i = 0; i < mailboxes.size(); ++i) {
    const TMailbox& mailbox = mailboxes[i];
    const QList<TToken> nameWords = DisplayNameWords(mailbox.DisplayName);
    tokens << nameWords;
    QByteArray address =
        nameWords.isEmpty() ? mailbox.Address.toLatin1() : '<' + mailbox.Address.toLatin1() + '>';
    if (i + 1 < mailboxes.size()) address += ',';
    tokens << Plain(address);
  }
  return Fold(name, tokens);
}

QByteArray TextHeader(const char* name, const QString& text) {
  return Fold(name, WritableAsItStands(text) ? Words(text) : QList<TToken>{Encode(text)});
}

QByteArray ParameterHeader(const char* name, const QByteArray& value,
                           const QList<std::pair<QByteArray, QString>>& parameters) {
  QList<TToken> tokens{Plain(value + (parameters.isEmpty() ? "" : ";"))};
  for (qsizetype i = 0; i < parameters.size(); ++i)
    tokens << ParameterWords(parameters[i].first, parameters[i].second, i + 1 == parameters.size());
  return Fold(name, tokens);
}

QByteArray MessageIdHeader(const QString& senderAddress) {
  QString domain = senderAddress.section(QLatin1Char('@'), -1);
  if (!senderAddress.contains(QLatin1Char('@')) || domain.isEmpty()) domain = QStringLiteral("localhost");
  const QByteArray id = '<' + QUuid::createUuid().toByteArray(QUuid::Id128) + '@' + domain.toLatin1() + '>';
  return Fold("Message-ID", {Plain(id)});
}

}  // namespace tvkemail
