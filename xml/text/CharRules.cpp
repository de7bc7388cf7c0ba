/*
 * Judges characters and strings against the XML grammar, takes declaration text apart and converts
 * XPath numbers. Name classes come from one flag table, which the single-character tests read
 * through Has and IsXmlName reads directly; checks that need whole characters go through
 * ForEachChar. Larger checks are built from smaller ones: attribute and entity values share
 * ReferencesClosed, and the entity and notation analysers share AnalyseExternalId. Predicates
 * answer false on bad input, reference conversion throws, and the declaration analysers report
 * through an error flag. Apart from the table, which does not change once built, the functions
 * share no state.
 */
#include "xml/text/CharRules.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "xml/text/CharClassRanges.h"
#include "xml/text/CharacterSets.h"
#include "xml/text/WideStr.h"
#include "xml/text/XmlException.h"

namespace xml {

namespace {

// Each class has its own bit, so a unit in several classes keeps them all. IsXmlName and
// IsXmlNameChar treat any set bit as "allowed in a name"; a flag for something not allowed there
// would silently widen both.
enum : std::uint8_t {
  kBase = 1,
  kIdeo = 2,
  kCombining = 4,
  kDigitFlag = 8,
  kExtenderFlag = 16,
  kNameOther = 32,  // . - _ :
};

// Every class lies in the Basic Multilingual Plane: one flag byte per unit.
const std::array<std::uint8_t, 0x10000>& Flags() {
  // Built on the first call. Initialization of a function-local static runs once even when several
  // threads arrive together, and later calls only read the table.
  static const auto table = [] {
    std::array<std::uint8_t, 0x10000> t{};
    auto mark = [&t](const charclass::CodeRange* ranges, std::size_t count, std::uint8_t flag) {
      // The loop variable is 32 bits wide so that a range ending at 0xFFFF still terminates; a
      // 16-bit one would wrap to 0 and run on.
      for (std::size_t i = 0; i < count; ++i)
        for (std::uint32_t c = ranges[i].first; c <= ranges[i].last; ++c) t[c] |= flag;
    };
    mark(charclass::kBaseChar, charclass::kBaseCharCount, kBase);
    mark(charclass::kIdeographic, charclass::kIdeographicCount, kIdeo);
    mark(charclass::kCombiningChar, charclass::kCombiningCharCount, kCombining);
    mark(charclass::kDigit, charclass::kDigitCount, kDigitFlag);
    mark(charclass::kExtender, charclass::kExtenderCount, kExtenderFlag);
    for (char16_t c : std::u16string_view(u".-_:")) t[c] |= kNameOther;
    return t;
  }();
  return table;
}

// The bound comes first because the table has no entry above 0xFFFF; supplementary code points
// therefore belong to no class.
inline bool Has(std::uint32_t c, std::uint8_t mask) { return c < 0x10000 && (Flags()[c] & mask) != 0; }

bool IsHexDigit(char16_t u) { return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F'); }

// Calls visit(code point) for each character, pairing surrogates; false on a lone one or
// when visit refuses.
template <typename Visit>
bool ForEachChar(std::u16string_view s, Visit visit) {
  // An empty string makes no visits and yields true, so callers that need at least one character
  // must test for that themselves.
  for (std::size_t i = 0; i < s.size(); ++i) {
    std::uint32_t c = s[i];
    if (IsUtf16HighSurrogate(s[i])) {
      if (i + 1 >= s.size() || !IsUtf16LowSurrogate(s[i + 1])) return false;
      // Each half carries ten bits above its base. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200
      // = 0x1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (IsUtf16LowSurrogate(s[i])) {
      return false;
    }
    if (!visit(c)) return false;
  }
  return true;
}

// A literal holding both kinds of quote could not be delimited by either one, so the checks on
// undelimited literal text refuse it.
bool BothQuotes(std::u16string_view s) {
  return s.find(u'"') != std::u16string_view::npos && s.find(u'\'') != std::u16string_view::npos;
}

// Every "&" begins a reference closed by the next ";".
bool ReferencesClosed(std::u16string_view s) {
  // Only the form of a reference is checked, not whether the entity is declared. In "a & b;" the
  // piece "& b;" fails because a name cannot start with a space.
  for (std::size_t i = s.find(u'&'); i != std::u16string_view::npos; i = s.find(u'&', i + 1)) {
    std::size_t end = s.find(u';', i);
    if (end == std::u16string_view::npos || !IsXmlReference(s.substr(i, end - i + 1))) return false;
  }
  return true;
}

// The result is a view into the caller's text, so that storage must outlive it. Text made only of
// white space comes back empty.
std::u16string_view TrimView(std::u16string_view s) {
  while (!s.empty() && IsXmlWhiteSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsXmlWhiteSpace(s.back())) s.remove_suffix(1);
  return s;
}

[[noreturn]] void RaiseInvalidCharacter() { throw EInvalid_Character_Err(u"Invalid character error."); }

}  // namespace

bool IsXmlChar(std::uint32_t c) {
  return c == 9 || c == 10 || c == 13 || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}
bool IsXmlWhiteSpace(std::uint32_t c) { return c == 0x20 || c == 9 || c == 10 || c == 13; }
bool IsXmlWhiteSpaceOrNull(std::uint32_t c) { return c == 0 || IsXmlWhiteSpace(c); }
bool IsXmlLetter(std::uint32_t c) { return Has(c, kBase | kIdeo); }
bool IsXmlBaseChar(std::uint32_t c) { return Has(c, kBase); }
bool IsXmlIdeographic(std::uint32_t c) { return Has(c, kIdeo); }
bool IsXmlCombiningChar(std::uint32_t c) { return Has(c, kCombining); }
bool IsXmlDigit(std::uint32_t c) { return Has(c, kDigitFlag); }
bool IsXmlExtender(std::uint32_t c) { return Has(c, kExtenderFlag); }
bool IsXmlNameChar(std::uint32_t c) { return Has(c, 0xFF); }
bool IsXmlVersionNumChar(std::uint32_t c) {
  // The c < 0x80 test must precede the cast: narrowing to 16 bits would turn 0x10041 into 0x41 and
  // accept it as "A".
  return (c < 0x80 && IsAbnfALPHA(static_cast<char16_t>(c))) || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
         c == ':' || c == '-';
}
bool IsXmlEncNameLeadingChar(std::uint32_t c) { return c < 0x80 && IsAbnfALPHA(static_cast<char16_t>(c)); }
bool IsXmlEncNameFollowingChar(std::uint32_t c) {
  return IsXmlEncNameLeadingChar(c) || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
}

// Surrogate units fall inside the last range and pass, so a caller that needs well-formed text
// must check the pairing separately, as XmlResolveCharRefs does.
bool IsXmlWChar(char16_t u) { return u == 9 || u == 10 || u == 13 || (u >= 0x20 && u <= 0xFFFD); }
bool IsXmlPubidChar(char16_t u) {
  // Tab is left out on purpose of the grammar: a public identifier allows space, carriage return
  // and line feed, but not the tab that IsXmlWhiteSpace accepts.
  if (u == 0x20 || u == 13 || u == 10 || IsAbnfALPHA(u) || IsAbnfDIGIT(u)) return true;
  return u < 0x80 && std::u16string_view(u"-'()+,./:=?;!*#@$_%").find(u) != std::u16string_view::npos;
}
bool IsXmlNCNameChar(char16_t u) { return u != u':' && IsXmlNameChar(u); }

bool IsXmlChars(std::u16string_view s) { return ForEachChar(s, [](std::uint32_t c) { return IsXmlChar(c); }); }

bool IsXmlS(std::u16string_view s) {
  if (s.empty()) return false;
  for (char16_t u : s)
    if (!IsXmlWhiteSpace(u)) return false;
  return true;
}

bool IsXmlName(std::u16string_view s) {
  if (s.empty()) return false;
  // The table once for the whole name: every unit of a name is looked up in it.
  const auto& flags = Flags();
  // Indexing with a UTF-16 unit needs no bounds check, as the table has an entry for each of the
  // 65536 values. Digits, combining characters, "." and "-" may follow but not lead.
  if (!((flags[s[0]] & (kBase | kIdeo)) || s[0] == u'_' || s[0] == u':')) return false;
  for (std::size_t i = 1; i < s.size(); ++i)
    if (!flags[s[i]]) return false;
  return true;
}

bool IsXmlNames(std::u16string_view s) {
  while (true) {
    // Exactly one space separates names. A leading, trailing or doubled space leaves an empty
    // piece, which IsXmlName refuses. When no space is found, substr takes the whole remainder.
    std::size_t space = s.find(u' ');
    if (!IsXmlName(s.substr(0, space))) return false;
    if (space == std::u16string_view::npos) return true;
    s.remove_prefix(space + 1);
  }
}

bool IsXmlNmtoken(std::u16string_view s) {
  if (s.empty()) return false;
  for (char16_t u : s)
    if (!IsXmlNameChar(u)) return false;
  return true;
}

bool IsXmlNmtokens(std::u16string_view s) {
  // Testing both ends rules out outer white space; between them any run of white space may
  // separate tokens, unlike in IsXmlNames.
  if (s.empty() || !IsXmlNameChar(s.front()) || !IsXmlNameChar(s.back())) return false;
  for (char16_t u : s)
    if (!IsXmlNameChar(u) && !IsXmlWhiteSpace(u)) return false;
  return true;
}

bool IsXmlCharRef(std::u16string_view s) {
  // Checks the form only: "&#0;" passes here and is refused by XmlCharRefToInt, which looks at the
  // value.
  if (s.empty() || s.back() != u';') return false;
  auto all = [](std::u16string_view d, bool hex) {
    for (char16_t u : d)
      if (hex ? !IsHexDigit(u) : !IsAbnfDIGIT(u)) return false;
    return true;
  };
  // The minimum sizes guarantee one digit. For "&#x41;" the size is 6, so two characters from
  // index 3 are tested. "&#x;" is too short for this branch and fails in the next, where "x" is
  // not a decimal digit.
  if (s.starts_with(u"&#x") && s.size() >= 5) return all(s.substr(3, s.size() - 4), true);
  if (s.starts_with(u"&#") && s.size() >= 4) return all(s.substr(2, s.size() - 3), false);
  return false;
}

bool IsXmlEntityRef(std::u16string_view s) {
  return s.size() >= 3 && s.front() == u'&' && s.back() == u';' && IsXmlName(s.substr(1, s.size() - 2));
}

bool IsXmlPEReference(std::u16string_view s) {
  return s.size() >= 3 && s.front() == u'%' && s.back() == u';' && IsXmlName(s.substr(1, s.size() - 2));
}

bool IsXmlReference(std::u16string_view s) { return IsXmlEntityRef(s) || IsXmlCharRef(s); }

bool IsXmlPredefinedEntityName(std::u16string_view s) {
  return s == u"lt" || s == u"gt" || s == u"amp" || s == u"apos" || s == u"quot";
}

std::u16string XmlPredefinedEntityText(std::u16string_view name) {
  if (name == u"lt") return u"<";
  if (name == u"gt") return u">";
  if (name == u"amp") return u"&";
  if (name == u"apos") return u"'";
  if (name == u"quot") return u"\"";
  return {};
}

bool IsXmlPubidChars(std::u16string_view s) {
  for (char16_t u : s)
    if (!IsXmlPubidChar(u)) return false;
  return true;
}

bool IsXmlSystemChars(std::u16string_view s) { return IsXmlChars(s) && !BothQuotes(s); }

// Takes the text between the quotes, so it cannot know the delimiter and only refuses text that
// holds both kinds. IsXmlAttValue instead takes the quotes along and bans just the one in use.
bool IsXmlEntityValueChars(std::u16string_view s) { return IsXmlChars(s) && ReferencesClosed(s) && !BothQuotes(s); }

bool IsXmlAttValue(std::u16string_view s) {
  // The size test keeps a lone quote from serving as both opening and closing delimiter, and
  // guards front and back against empty text.
  if (s.size() < 2 || (s.front() != u'"' && s.front() != u'\'') || s.back() != s.front()) return false;
  char16_t quote = s.front();
  std::u16string_view inner = s.substr(1, s.size() - 2);
  return ForEachChar(inner, [quote](std::uint32_t c) { return IsXmlChar(c) && c != quote && c != u'<'; }) &&
         ReferencesClosed(inner);
}

bool IsXmlSystemLiteral(std::u16string_view s) {
  if (s.size() < 2 || (s.front() != u'"' && s.front() != u'\'') || s.back() != s.front()) return false;
  char16_t quote = s.front();
  return ForEachChar(s.substr(1, s.size() - 2), [quote](std::uint32_t c) { return IsXmlChar(c) && c != quote; });
}

// The sequence "]]>" would end the CDATA section early, so it cannot be part of its content.
bool IsXmlCData(std::u16string_view s) { return s.find(u"]]>") == std::u16string_view::npos && IsXmlChars(s); }

bool IsXmlCharData(std::u16string_view s) {
  // An ampersand is refused outright, so text containing references such as "&amp;" is not
  // character data in this sense.
  return ForEachChar(s, [](std::uint32_t c) { return IsXmlChar(c) && c != u'<' && c != u'&'; });
}

// Only the exact word "xml", in any letter case, is reserved here; a longer target such as
// "xml-stylesheet" passes.
bool IsXmlPITarget(std::u16string_view s) { return IsXmlName(s) && !EqualIgnoringAsciiCase(s, u"xml"); }

bool IsXmlVersionNum(std::u16string_view s) {
  if (s.empty()) return false;
  for (char16_t u : s)
    if (!IsXmlVersionNumChar(u)) return false;
  return true;
}

bool IsXmlEncName(std::u16string_view s) {
  if (s.empty() || !IsXmlEncNameLeadingChar(s[0])) return false;
  for (std::size_t i = 1; i < s.size(); ++i)
    if (!IsXmlEncNameFollowingChar(s[i])) return false;
  return true;
}

bool IsXmlStringType(std::u16string_view s) { return s == u"CDATA"; }

bool IsXmlTokenizedType(std::u16string_view s) {
  return s == u"ID" || s == u"IDREF" || s == u"IDREFS" || s == u"ENTITY" || s == u"ENTITIES" || s == u"NMTOKEN" ||
         s == u"NMTOKENS";
}

bool IsXmlNCName(std::u16string_view s) {
  if (s.empty() || !(IsXmlLetter(s[0]) || s[0] == u'_')) return false;
  for (std::size_t i = 1; i < s.size(); ++i)
    if (!IsXmlNCNameChar(s[i])) return false;
  return true;
}

bool IsXmlDefaultAttName(std::u16string_view s) { return s == u"xmlns"; }
// The six units of "xmlns:" are skipped. "xmlns:" alone fails because the remaining name is empty,
// and "xmlns:a:b" fails on its second colon.
bool IsXmlPrefixedAttName(std::u16string_view s) { return s.starts_with(u"xmlns:") && IsXmlNCName(s.substr(6)); }
bool IsXmlPrefix(std::u16string_view s) { return IsXmlNCName(s); }
bool IsXmlLocalPart(std::u16string_view s) { return IsXmlNCName(s); }

bool IsXmlQName(std::u16string_view s) {
  // Splitting at the first colon is enough: in "a:b:c" the local part becomes "b:c", which an
  // NCName check refuses. An empty part on either side fails too.
  std::size_t colon = s.find(u':');
  if (colon == std::u16string_view::npos) return IsXmlNCName(s);
  return IsXmlNCName(s.substr(0, colon)) && IsXmlNCName(s.substr(colon + 1));
}

bool IsSubLanguage(std::u16string_view language, std::u16string_view range) {
  if (language.size() == range.size()) return EqualIgnoringAsciiCase(language, range);
  if (language.size() < range.size()) return false;
  // The hyphen makes the match end at a subtag boundary: "en-GB" falls under "en", but "eng" does
  // not, since its third character is "g". The size tests above keep this index in range.
  return EqualIgnoringAsciiCase(language.substr(0, range.size()), range) && language[range.size()] == u'-';
}

std::uint32_t XmlCharRefToInt(std::u16string_view text) {
  auto fail = [text]() -> std::uint32_t {
    throw EConvertError(std::u16string(text) + u" is not a valid XmlCharRef value.");
  };
  if (!IsXmlCharRef(text)) return fail();
  bool hex = text[2] == u'x';
  // Drops the prefix and the semicolon. "&#x41;" leaves two digits from index 3 (6 - 4), "&#65;"
  // two from index 2 (5 - 3).
  std::u16string_view digits = text.substr(hex ? 3 : 2, text.size() - (hex ? 4 : 3));
  std::uint32_t value = 0;
  for (char16_t u : digits) {
    // IsXmlCharRef has already limited the digits, so anything above "9" is a hex letter; setting
    // bit 0x20 folds its case. "F" becomes "f", giving 5 + 10 = 15.
    std::uint32_t d = u <= u'9' ? u - u'0' : (u | 0x20) - u'a' + 10;
    // The value is at most 0x10FFFF on entry to each step, so even the hex step reaches no more
    // than 0x10FFFFF and fits in 32 bits.
    value = value * (hex ? 16 : 10) + d;
    // Stop before the value can wrap around.
    if (value > 0x10FFFF) return fail();
  }
  // IsXmlWChar lets surrogates through, hence the extra range test. Values from 0x10000 up to the
  // limit enforced above are all legal and need no check.
  if (value < 0x10000 && (!IsXmlWChar(static_cast<char16_t>(value)) || (value >= 0xD800 && value <= 0xDFFF)))
    return fail();
  return value;
}

std::u16string XmlCharRefToStr(std::u16string_view text) {
  std::uint32_t value = XmlCharRefToInt(text);
  if (value < 0x10000) return std::u16string(1, static_cast<char16_t>(value));
  return {Utf16HighSurrogate(value), Utf16LowSurrogate(value)};
}

std::u16string XmlResolveCharRefs(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  std::size_t i = 0;
  if (!text.empty() && text[0] == 0xFEFF) {
    out += text[0];
    i = 1;
  }
  for (; i < text.size(); ++i) {
    char16_t u = text[i];
    // A proper pair is consumed whole below, so a low surrogate met here has no high one before
    // it, wherever in the text it stands.
    if (IsUtf16LowSurrogate(u)) throw EConvertError(u"WideString must not start with a UTF-16 low surrogate.");
    if (IsUtf16HighSurrogate(u)) {
      if (i + 1 >= text.size()) throw EConvertError(u"WideString must not end with a UTF-16 high surrogate.");
      if (!IsUtf16LowSurrogate(text[i + 1]))
        throw EConvertError(u"WideString contains an UTF-16 high surrogate without its corresponding low surrogate.");
      out += u;
      out += text[++i];
      continue;
    }
    if (!IsXmlWChar(u)) throw EConvertError(u"WideString contains an invalid character.");
    if (u != u'&') {
      out += u;
      continue;
    }
    std::size_t end = text.find(u';', i);
    if (end == std::u16string_view::npos) throw EConvertError(u"WideString contains an '&' without a ';'.");
    std::u16string_view reference = text.substr(i, end - i + 1);
    if (IsXmlCharRef(reference)) {
      out += XmlCharRefToStr(reference);
    } else if (IsXmlEntityRef(reference)) {
      // Entity references, the predefined ones included, are copied as written; only character
      // references are replaced.
      out += reference;
    } else {
      throw EConvertError(u"WideString contains an invalid reference " + std::u16string(reference) + u".");
    }
    // Scanning resumes after the semicolon, so replaced text is not read again: "&#38;lt;" becomes
    // "&lt;" and stays that way.
    i = end;
  }
  return out;
}

bool XmlExtractPrefixAndLocalName(std::u16string_view qualifiedName, std::u16string& prefix,
                                  std::u16string& localName) {
  // Both outputs are written only after both parts have passed, so a false result leaves them as
  // they were. A name without a colon succeeds with an empty prefix.
  std::size_t colon = qualifiedName.find(u':');
  std::u16string_view p, l = qualifiedName;
  if (colon != std::u16string_view::npos) {
    p = qualifiedName.substr(0, colon);
    l = qualifiedName.substr(colon + 1);
    if (!IsXmlPrefix(p)) return false;
  }
  if (!IsXmlLocalPart(l)) return false;
  prefix = p;
  localName = l;
  return true;
}

std::u16string XmlExtractPrefix(std::u16string_view qualifiedName) {
  std::u16string prefix, localName;
  // An absent prefix is not a fault: "a" returns an empty string, while ":a" raises.
  if (!XmlExtractPrefixAndLocalName(qualifiedName, prefix, localName)) RaiseInvalidCharacter();
  return prefix;
}

std::u16string XmlExtractLocalName(std::u16string_view qualifiedName) {
  std::u16string prefix, localName;
  if (!XmlExtractPrefixAndLocalName(qualifiedName, prefix, localName)) RaiseInvalidCharacter();
  return localName;
}

std::u16string NormalizeWhiteSpace(std::u16string_view text) {
  // Text ends at the first null unit; whatever follows is dropped.
  std::size_t nul = text.find(u'\0');
  if (nul != std::u16string_view::npos) text = text.substr(0, nul);
  std::u16string out;
  bool pending = false;
  for (char16_t u : text) {
    if (IsXmlWhiteSpace(u)) {
      // A run of white space is only remembered, and written as one space when another character
      // follows. Leading runs are not remembered because out is still empty, and a trailing run is
      // never written: "  a \n b " becomes "a b".
      pending = !out.empty();
      continue;
    }
    if (pending) out += u' ';
    pending = false;
    out += u;
  }
  return out;
}

// Strips U+0020 only; tabs and line breaks stay, unlike in TrimWhiteSpace.
std::u16string TrimSpace(std::u16string_view text) {
  while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == u' ') text.remove_suffix(1);
  return std::u16string(text);
}

std::u16string TrimWhiteSpace(std::u16string_view text) { return std::u16string(TrimView(text)); }

std::u16string TrimWhiteSpaceLeft(std::u16string_view text) {
  while (!text.empty() && IsXmlWhiteSpace(text.front())) text.remove_prefix(1);
  return std::u16string(text);
}

void XmlSplitFirstWord(std::u16string_view text, std::u16string& head, std::u16string& tail) {
  // The word starts at index 0, so text with leading white space gives an empty head and the whole
  // trimmed text as tail. "a  b c " gives "a" and "b c".
  std::size_t i = 0;
  while (i < text.size() && !IsXmlWhiteSpace(text[i])) ++i;
  head = text.substr(0, i);
  while (i < text.size() && IsXmlWhiteSpace(text[i])) ++i;
  std::u16string_view rest = text.substr(i);
  while (!rest.empty() && IsXmlWhiteSpace(rest.back())) rest.remove_suffix(1);
  tail = rest;
}

// Writes both quotes as character references, so the result fits inside either kind of delimiter.
// Ampersands are not escaped, so references already in the text keep working.
std::u16string XmlEscapeQuotes(std::u16string_view text) {
  std::u16string out;
  for (char16_t u : text) {
    if (u == u'"') {
      out += u"&#34;";
    } else if (u == u'\'') {
      out += u"&#39;";
    } else {
      out += u;
    }
  }
  return out;
}

void XmlAnalyseQuotedLiteral(std::u16string_view text, std::u16string& literal, std::u16string& rest, bool& error,
                             char16_t& quote) {
  // The outputs are cleared before text is read, so text must not be a view into literal or rest.
  literal.clear();
  rest.clear();
  error = false;
  quote = 0;
  while (!text.empty() && IsXmlWhiteSpace(text.front())) text.remove_prefix(1);
  // With no complete literal, the strings stay empty and quote stays 0.
  if (text.empty() || (text.front() != u'"' && text.front() != u'\'')) {
    error = true;
    return;
  }
  std::size_t close = text.find(text.front(), 1);
  if (close == std::u16string_view::npos) {
    error = true;
    return;
  }
  quote = text.front();
  literal = text.substr(1, close - 1);
  std::u16string_view after = text.substr(close + 1);
  // From here an error does not stop the split: literal, rest and quote are still filled. In
  // "'a'b" literal is "a" and rest is "b", with error set because no white space separates them.
  if (!after.empty() && !IsXmlWhiteSpace(after.front())) error = true;
  if (!IsXmlChars(literal)) error = true;
  while (!after.empty() && IsXmlWhiteSpace(after.front())) after.remove_prefix(1);
  rest = after;
}

namespace {

// "SYSTEM" literal or "PUBLIC" literal literal (the system literal optional when
// systemOptional); what follows is left in rest.
bool AnalyseExternalId(std::u16string_view text, std::u16string& systemId, std::u16string& publicId,
                       std::u16string& rest, bool systemOptional) {
  bool error = false;
  char16_t quote;
  std::u16string literal;
  std::u16string remainder;
  // The word must be followed by white space, so "SYSTEMS" or a bare "SYSTEM" does not match. Both
  // keywords have six letters, hence the substr(6) calls below.
  auto keyword = [&text](std::u16string_view word) {
    return text.starts_with(word) && text.size() > word.size() && IsXmlWhiteSpace(text[word.size()]);
  };
  if (keyword(u"SYSTEM")) {
    XmlAnalyseQuotedLiteral(text.substr(6), literal, remainder, error, quote);
    if (error || !IsXmlSystemChars(literal)) return false;
    systemId = literal;
    rest = remainder;
    return true;
  }
  if (keyword(u"PUBLIC")) {
    XmlAnalyseQuotedLiteral(text.substr(6), literal, remainder, error, quote);
    if (error || !IsXmlPubidChars(literal)) return false;
    publicId = literal;
    // An entity needs the system literal, a notation may omit it. When it is optional, anything
    // other than a quote ends the identifier and is handed back in rest; when it is required, such
    // text goes on and fails as a literal.
    if (remainder.empty() || (systemOptional && remainder.front() != u'"' && remainder.front() != u'\'')) {
      rest = remainder;
      return systemOptional;
    }
    // A separate string is needed because the call clears its rest argument before reading its
    // input, which here is remainder. The public literal was copied out above, so literal can be
    // reused.
    std::u16string tail;
    XmlAnalyseQuotedLiteral(remainder, literal, tail, error, quote);
    if (error || !IsXmlSystemChars(literal)) return false;
    systemId = literal;
    rest = tail;
    return true;
  }
  return false;
}

}  // namespace

// Accepts either a quoted value or an external identifier with an optional NDATA notation name. On
// error some outputs may already be filled, for example publicId when the system literal is bad,
// so callers must look at error first.
void XmlAnalyseEntityDef(std::u16string_view text, std::u16string& entityValue, std::u16string& systemId,
                         std::u16string& publicId, std::u16string& notationName, bool& error) {
  entityValue.clear();
  systemId.clear();
  publicId.clear();
  notationName.clear();
  error = false;
  text = TrimView(text);
  if (!text.empty() && (text.front() == u'"' || text.front() == u'\'')) {
    std::u16string literal, rest;
    char16_t quote;
    XmlAnalyseQuotedLiteral(text, literal, rest, error, quote);
    if (error || !rest.empty() || !IsXmlEntityValueChars(literal)) {
      error = true;
      return;
    }
    entityValue = literal;
    return;
  }
  std::u16string rest;
  if (!AnalyseExternalId(text, systemId, publicId, rest, false)) {
    error = true;
    return;
  }
  if (rest.empty()) return;
  std::u16string_view r = rest;
  // White space has to follow the keyword: "NDATA gif" gives the notation "gif", while "NDATAgif"
  // is an error. Rest has already lost its leading white space.
  if (!r.starts_with(u"NDATA") || r.size() < 6 || !IsXmlWhiteSpace(r[5])) {
    error = true;
    return;
  }
  std::u16string_view name = TrimView(r.substr(5));
  if (!IsXmlName(name)) {
    error = true;
    return;
  }
  notationName = name;
}

void XmlAnalyseNotationDecl(std::u16string_view text, std::u16string& systemId, std::u16string& publicId,
                            bool& error) {
  systemId.clear();
  publicId.clear();
  std::u16string rest;
  // With the system literal optional, leftover text can come back with success, so a non-empty
  // rest is also an error.
  error = !AnalyseExternalId(TrimView(text), systemId, publicId, rest, true) || !rest.empty();
}

void XmlAnalyseInternalSubset(std::u16string_view text, std::u16string& inner, bool& error) {
  inner.clear();
  text = TrimView(text);
  // The size test runs first because front and back need non-empty text. Only the outer brackets
  // are checked, and the inner text keeps its white space.
  error = text.size() < 2 || text.front() != u'[' || text.back() != u']';
  if (!error) inner = text.substr(1, text.size() - 2);
}

void XmlAnalyseContentSpec(std::u16string_view text, std::u16string& inner, bool& error) {
  inner.clear();
  text = TrimView(text);
  error = text.size() < 2 || text.front() != u'(' || text.back() != u')';
  // Unlike the internal subset, the content between the parentheses is trimmed as well.
  if (!error) inner = TrimView(text.substr(1, text.size() - 2));
}

void WriteWideStrings(std::ostream& stream, const char16_t* units, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    // The low byte goes first whatever the host's byte order: 0x20AC is written as AC 20.
    char bytes[2] = {static_cast<char>(units[i] & 0xFF), static_cast<char>(units[i] >> 8)};
    stream.write(bytes, 2);
  }
}

void WriteWideStrings(std::ostream& stream, std::initializer_list<std::u16string_view> texts) {
  for (auto text : texts) WriteWideStrings(stream, text.data(), text.size());
}

bool IsNaN(double value) { return std::isnan(value); }
bool IsInfinite(double value) { return std::isinf(value); }
// Both zeros and NaN give 0, since neither comparison holds for them.
int Sign(double value) { return value > 0 ? 1 : value < 0 ? -1 : 0; }

double XPathRound(double value) {
  if (std::isnan(value) || std::isinf(value)) return value;
  // In double throughout: floor(value + 0.5) would round 0.49999999999999994 up.
  double r = std::floor(value);
  // Halves go towards positive infinity: 2.5 gives 3, while -2.5 has floor -3 and difference 0.5,
  // which gives -2.
  if (value - r >= 0.5) r += 1;
  // Keeps the sign of a zero result: -0.3 has floor -1 and difference 0.7, so r becomes 0 and
  // negative zero is returned.
  if (r == 0 && std::signbit(value)) return -0.0;
  if (r == 0 && value < 0) return -0.0;
  return r;
}

double XPathStringToNumber(std::u16string_view text) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  text = TrimView(text);
  // The sign is taken off before the digits are checked and put back at the end. "-0" thus yields
  // negative zero, and "- 5" yields NaN because the inner space remains.
  bool negative = !text.empty() && text.front() == u'-';
  if (negative) text.remove_prefix(1);
  if (text.empty() || text.back() == u'.') return nan;
  std::string ascii;
  int dots = 0, digits = 0;
  // Only digits and a single point get through, so "+5", "1e3" and "inf" are NaN and do not reach
  // from_chars.
  for (char16_t u : text) {
    if (u == u'.') {
      if (++dots > 1) return nan;
    } else if (IsAbnfDIGIT(u)) {
      ++digits;
    } else {
      return nan;
    }
    ascii += static_cast<char>(u);
  }
  if (digits == 0) return nan;
  // Read with a point whatever the C library's locale (from_chars never consults it, where
  // strtod would stop at the point under a decimal-comma locale). Beyond a double's range
  // the number is infinity, below it zero.
  double value = 0;
  // Without exponents, a number can be too large only if a nonzero digit stands before the point.
  // "1" followed by 400 zeros has no point, so 0 < npos selects infinity; in "0." with 400 zeros
  // and a 1, the digit comes after the point and the result is 0.
  if (std::from_chars(ascii.data(), ascii.data() + ascii.size(), value, std::chars_format::fixed).ec ==
      std::errc::result_out_of_range)
    value = ascii.find_first_of("123456789") < ascii.find('.') ? std::numeric_limits<double>::infinity() : 0.0;
  return negative ? -value : value;
}

}  // namespace xml
