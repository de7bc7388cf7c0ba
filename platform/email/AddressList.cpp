/*
 * Reads a mail address list by recursive descent and answers either its mailboxes in order or a
 * reason that quotes the text at fault. One position moves through the text: the outer loop skips
 * separators, Address tells the form of an entry by the first sign after its leading words, and
 * AddrSpec reads and checks the address itself. A fault at any depth is thrown as TFailure and
 * caught in that loop, which drops the mailboxes read so far, so a caller gets the whole list or
 * none of it.
 */
#include "platform/email/AddressList.h"

#include <QByteArrayView>
#include <QStringList>
#include <algorithm>

namespace tvkemail {

bool IsAtext(QChar c) {
  const char16_t u = c.unicode();
  // Past this check the value fits a char, so the cast below loses nothing.
  if (u >= 128) return false;
  if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')) return true;
  return QByteArrayView("!#$%&'*+-/=?^_`{|}~").contains(char(u));
}

namespace {

const QString kNeedsParts =
    QStringLiteral("an address needs a name, an \"@\" and a domain, as in name@example.com");

const QString kPlainLetters =
    QStringLiteral("a mail address is written in unaccented letters, digits and signs such as . - _ +");


// A display name's words may hold letters beyond ASCII, and the "." older mail writes in
// names ("John Q. Public").
bool IsPhraseChar(QChar c) {
  if (c.unicode() >= 128) return c.isPrint() && !c.isSpace();
  return IsAtext(c) || c == QLatin1Char('.');
}

bool IsControl(QChar c) { return c.unicode() < 32 || c.unicode() == 127; }

struct TFailure {
  QString Why;
};

class TParser {
 public:
  explicit TParser(const QString& text) : s_(text) {}

  TAddressList Run() {
    TAddressList list;
    try {
      while (true) {
        SkipCfws();
        if (AtEnd()) break;
        if (AtSeparator()) {
          ++i_;
          continue;
        }
        // The ";" that closes a group ends its entry too: the next address may follow.
        if (Address(list.Mailboxes, false)) continue;
        SkipCfws();
        if (AtEnd()) break;
        if (!AtSeparator()) throw TFailure{QStringLiteral("put a \",\" between two addresses")};
        ++i_;
      }
    } catch (const TFailure& failure) {
      list.Mailboxes.clear();
      // Both places are filled by one arg call, so a "%2" typed by the agent is quoted as it
      // stands.
      list.Error = QStringLiteral("\"%1\" is not an e-mail address: %2").arg(Element(), failure.Why);
    }
    return list;
  }

 private:
  bool AtEnd() const { return i_ >= s_.size(); }
  // The null character given at the end equals none of the signs tested for, so callers may
  // compare without asking AtEnd first.
  QChar Peek() const { return AtEnd() ? QChar() : s_[i_]; }
  bool AtSeparator() const { return Peek() == QLatin1Char(',') || Peek() == QLatin1Char(';'); }

  // The entry being read, as the agent typed it: up to the next separator.
  QString Element() const {
    // The search starts where reading stopped, so a "," inside a quoted name already read does not
    // cut the entry short. The position can be one past the end after a trailing "\" in a comment,
    // hence the bound.
    qsizetype end = std::min(std::max(i_, start_), s_.size());
    while (end < s_.size() && s_[end] != QLatin1Char(',') && s_[end] != QLatin1Char(';')) ++end;
    return s_.mid(start_, end - start_).trimmed();
  }

  // Blanks and comments in parentheses (nested, with "\" quoting one character).
  void SkipCfws() {
    while (!AtEnd()) {
      const QChar c = Peek();
      if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
        ++i_;
      } else if (c == QLatin1Char('(')) {
        int depth = 0;
        // The first turn takes the opening "(" itself and makes the depth 1; "(a (b) c)" then goes
        // 2, 1, 0.
        do {
          if (AtEnd()) throw TFailure{QStringLiteral("a \"(\" is not closed by \")\"")};
          const QChar d = s_[i_++];
          if (d == QLatin1Char('\\')) ++i_;
          else if (d == QLatin1Char('(')) ++depth;
          else if (d == QLatin1Char(')')) --depth;
        } while (depth > 0);
      } else {
        return;
      }
    }
  }

  // At a '"': the quoted text without its quotes and "\" escapes.
  QString QuotedString() {
    ++i_;
    QString out;
    while (true) {
      if (AtEnd()) throw TFailure{QStringLiteral("a quotation mark is not closed")};
      QChar c = s_[i_++];
      if (c == QLatin1Char('"')) return out;
      if (c == QLatin1Char('\\')) {
        if (AtEnd()) throw TFailure{QStringLiteral("a quotation mark is not closed")};
        c = s_[i_++];
      }
      if (IsControl(c) && c != QLatin1Char('\t')) throw TFailure{QStringLiteral("it holds a control character")};
      out += c;
    }
  }

  // Atoms joined by single dots, plain ASCII: a local part or a domain.
  QString DotAtom() {
    const qsizetype begin = i_;
    while (!AtEnd() && (IsAtext(Peek()) || Peek() == QLatin1Char('.'))) ++i_;
    // Tested before the shape of the atom, so an accented letter gets its own reason even where it
    // leaves the atom empty.
    if (!AtEnd() && Peek().unicode() >= 128 && Peek().isPrint() && !Peek().isSpace())
      throw TFailure{kPlainLetters};
    const QString atom = s_.mid(begin, i_ - begin);
    if (atom.isEmpty() || atom.startsWith(QLatin1Char('.')) || atom.endsWith(QLatin1Char('.')) ||
        atom.contains(QLatin1String("..")))
      throw TFailure{kNeedsParts};
    return atom;
  }

  QString AddrSpec() {
    SkipCfws();
    QString local;
    if (Peek() == QLatin1Char('"')) {
      const QString quoted = QuotedString();
      for (QChar c : quoted)
        if (c.unicode() >= 128) throw TFailure{kPlainLetters};
      // QuotedString took the escapes out, so they are put back here. Backslashes go first:
      // doubled after the quotes, they would also double the ones just added.
      local = QLatin1Char('"') + QString(quoted).replace(QLatin1Char('\\'), QLatin1String("\\\\"))
                                     .replace(QLatin1Char('"'), QLatin1String("\\\"")) +
              QLatin1Char('"');
    } else {
      local = DotAtom();
    }
    SkipCfws();
    if (Peek() != QLatin1Char('@')) throw TFailure{kNeedsParts};
    ++i_;
    SkipCfws();
    QString domain;
    if (Peek() == QLatin1Char('[')) {
      const qsizetype begin = i_++;
      while (!AtEnd() && Peek() != QLatin1Char(']')) {
        const char16_t u = Peek().unicode();
        if (u < 33 || u > 126 || u == '[' || u == '\\') throw TFailure{kNeedsParts};
        ++i_;
      }
      if (AtEnd()) throw TFailure{QStringLiteral("a \"[\" is not closed by \"]\"")};
      ++i_;
      domain = s_.mid(begin, i_ - begin);
    } else {
      domain = DotAtom();
    }
    const QString address = local + QLatin1Char('@') + domain;
    // The local part, "@" and domain are ASCII by now, so characters counted here are bytes on the
    // wire.
    if (address.size() > kMaxAddressLength)
      throw TFailure{QStringLiteral("a mail address has at most %1 characters").arg(kMaxAddressLength)};
    return address;
  }

  // One address: a mailbox, with or without a display name, or a group of mailboxes
  // ("Team: a@x, b@y;"), its mailboxes added in order; true for a group.
  bool Address(QList<TMailbox>& out, bool inGroup) {
    SkipCfws();
    // Set for a group's members too, so a fault in one quotes that member and not the group from
    // its name on.
    start_ = i_;
    const qsizetype phraseStart = i_;
    QStringList words;
    while (true) {
      SkipCfws();
      if (Peek() == QLatin1Char('"')) {
        words << QuotedString();
      } else if (!AtEnd() && IsPhraseChar(Peek())) {
        const qsizetype begin = i_;
        while (!AtEnd() && IsPhraseChar(Peek())) ++i_;
        words << s_.mid(begin, i_ - begin);
      } else {
        break;
      }
    }
    // The words read so far are a display name before "<", a local part before "@" and a group's
    // name before ":".
    const QChar c = Peek();
    if (c == QLatin1Char('<')) {
      ++i_;
      const QString address = AddrSpec();
      SkipCfws();
      if (Peek() != QLatin1Char('>')) throw TFailure{QStringLiteral("a \"<\" is not closed by \">\"")};
      ++i_;
      out << TMailbox{words.join(QLatin1Char(' ')).simplified(), address};
    } else if (c == QLatin1Char('@')) {
      // Read again from the start under the stricter rules of an address: in "John Doe@x" the
      // local part ends at "John", no "@" follows, and the entry is refused.
      i_ = phraseStart;
      out << TMailbox{QString(), AddrSpec()};
    } else if (c == QLatin1Char(':') && !inGroup && !words.isEmpty()) {
      // The group's name is dropped and only its mailboxes are kept; "Team:;" is valid and adds
      // none.
      ++i_;
      while (true) {
        SkipCfws();
        if (Peek() == QLatin1Char(';')) {
          ++i_;
          return true;
        }
        if (AtEnd()) throw TFailure{QStringLiteral("a group of addresses is not closed by \";\"")};
        if (Peek() == QLatin1Char(',')) {
          ++i_;
          continue;
        }
        // With inGroup set a second ":" is refused, so groups do not nest and the result here is
        // always false.
        Address(out, true);
        SkipCfws();
        // The separator is only looked at, not taken: the top of the loop must still see whether
        // it is a "," or the ";" that closes the group.
        if (!AtEnd() && Peek() != QLatin1Char(',') && Peek() != QLatin1Char(';'))
          throw TFailure{QStringLiteral("put a \",\" between two addresses")};
      }
    } else {
      throw TFailure{kNeedsParts};
    }
    return false;
  }

  // A reference, not a copy: the text must outlive the parser, as it does in ParseAddressList,
  // where the parser lasts for one expression.
  const QString& s_;
  qsizetype i_ = 0;
  qsizetype start_ = 0;
};

}  // namespace

TAddressList ParseAddressList(const QString& text) { return TParser(text).Run(); }

}  // namespace tvkemail
