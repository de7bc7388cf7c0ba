#pragma once
// What XML 1.0 (second edition), Namespaces in XML and XPath 1.0 allow where, and the
// text routines built on those rules. Code-point functions take a 32-bit value, unit
// functions one UTF-16 unit; string checks take high/low surrogate pairs as one character.
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace xml {

// Character classes on code points.
bool IsXmlChar(std::uint32_t c);
bool IsXmlWhiteSpace(std::uint32_t c);
bool IsXmlWhiteSpaceOrNull(std::uint32_t c);
bool IsXmlLetter(std::uint32_t c);
bool IsXmlBaseChar(std::uint32_t c);
bool IsXmlIdeographic(std::uint32_t c);
bool IsXmlCombiningChar(std::uint32_t c);
bool IsXmlDigit(std::uint32_t c);
bool IsXmlExtender(std::uint32_t c);
bool IsXmlNameChar(std::uint32_t c);
bool IsXmlVersionNumChar(std::uint32_t c);
bool IsXmlEncNameLeadingChar(std::uint32_t c);
bool IsXmlEncNameFollowingChar(std::uint32_t c);

// The same on UTF-16 units. IsXmlWChar accepts surrogate units (pairs are judged by the
// string checks).
bool IsXmlWChar(char16_t u);
inline bool IsXmlWWhiteSpace(char16_t u) { return IsXmlWhiteSpace(u); }
inline bool IsXmlWWhiteSpaceOrNull(char16_t u) { return IsXmlWhiteSpaceOrNull(u); }
inline bool IsXmlWLetter(char16_t u) { return IsXmlLetter(u); }
inline bool IsXmlWBaseChar(char16_t u) { return IsXmlBaseChar(u); }
inline bool IsXmlWIdeographic(char16_t u) { return IsXmlIdeographic(u); }
inline bool IsXmlWCombiningChar(char16_t u) { return IsXmlCombiningChar(u); }
inline bool IsXmlWDigit(char16_t u) { return IsXmlDigit(u); }
inline bool IsXmlWExtender(char16_t u) { return IsXmlExtender(u); }
inline bool IsXmlWNameChar(char16_t u) { return IsXmlNameChar(u); }
inline bool IsXmlWVersionNumChar(char16_t u) { return IsXmlVersionNumChar(u); }
bool IsXmlPubidChar(char16_t u);
bool IsXmlNCNameChar(char16_t u);

// String checks.
bool IsXmlChars(std::u16string_view s);
bool IsXmlS(std::u16string_view s);
bool IsXmlName(std::u16string_view s);
bool IsXmlNames(std::u16string_view s);
bool IsXmlNmtoken(std::u16string_view s);
bool IsXmlNmtokens(std::u16string_view s);
bool IsXmlCharRef(std::u16string_view s);
bool IsXmlEntityRef(std::u16string_view s);
bool IsXmlPEReference(std::u16string_view s);
bool IsXmlReference(std::u16string_view s);
bool IsXmlPredefinedEntityName(std::u16string_view s);
// The character a predefined entity (lt, gt, amp, apos, quot) stands for; empty for other names.
std::u16string XmlPredefinedEntityText(std::u16string_view name);
bool IsXmlPubidChars(std::u16string_view s);
bool IsXmlSystemChars(std::u16string_view s);
bool IsXmlEntityValueChars(std::u16string_view s);
bool IsXmlAttValue(std::u16string_view s);
bool IsXmlSystemLiteral(std::u16string_view s);
bool IsXmlCData(std::u16string_view s);
bool IsXmlCharData(std::u16string_view s);
bool IsXmlPITarget(std::u16string_view s);
bool IsXmlVersionNum(std::u16string_view s);
bool IsXmlEncName(std::u16string_view s);
bool IsXmlStringType(std::u16string_view s);
bool IsXmlTokenizedType(std::u16string_view s);
bool IsXmlNCName(std::u16string_view s);
bool IsXmlDefaultAttName(std::u16string_view s);
bool IsXmlPrefixedAttName(std::u16string_view s);
bool IsXmlPrefix(std::u16string_view s);
bool IsXmlLocalPart(std::u16string_view s);
bool IsXmlQName(std::u16string_view s);

// ABNF core rules and language ranges.
inline bool IsAbnfALPHA(char16_t u) { return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z'); }
inline bool IsAbnfDIGIT(char16_t u) { return u >= u'0' && u <= u'9'; }
inline bool IsAbnfALPHA(char c) { return IsAbnfALPHA(static_cast<char16_t>(static_cast<unsigned char>(c))); }
inline bool IsAbnfDIGIT(char c) { return c >= '0' && c <= '9'; }
bool IsSubLanguage(std::u16string_view language, std::u16string_view range);

// References. Faults raise EConvertError.
std::uint32_t XmlCharRefToInt(std::u16string_view text);
std::u16string XmlCharRefToStr(std::u16string_view text);
std::u16string XmlResolveCharRefs(std::u16string_view text);

// Qualified names; invalid parts raise EInvalid_Character_Err.
std::u16string XmlExtractPrefix(std::u16string_view qualifiedName);
std::u16string XmlExtractLocalName(std::u16string_view qualifiedName);
bool XmlExtractPrefixAndLocalName(std::u16string_view qualifiedName, std::u16string& prefix,
                                  std::u16string& localName);

// White space and text pieces.
std::u16string NormalizeWhiteSpace(std::u16string_view text);
std::u16string TrimSpace(std::u16string_view text);
std::u16string TrimWhiteSpace(std::u16string_view text);
std::u16string TrimWhiteSpaceLeft(std::u16string_view text);
void XmlSplitFirstWord(std::u16string_view text, std::u16string& head, std::u16string& tail);
std::u16string XmlEscapeQuotes(std::u16string_view text);

// Declaration text; each sets error instead of raising.
void XmlAnalyseQuotedLiteral(std::u16string_view text, std::u16string& literal, std::u16string& rest, bool& error,
                             char16_t& quote);
void XmlAnalyseEntityDef(std::u16string_view text, std::u16string& entityValue, std::u16string& systemId,
                         std::u16string& publicId, std::u16string& notationName, bool& error);
void XmlAnalyseNotationDecl(std::u16string_view text, std::u16string& systemId, std::u16string& publicId,
                            bool& error);
void XmlAnalyseInternalSubset(std::u16string_view text, std::u16string& inner, bool& error);
void XmlAnalyseContentSpec(std::u16string_view text, std::u16string& inner, bool& error);

// Raw UTF-16 units, two bytes each, no terminator, no byte-order mark.
void WriteWideStrings(std::ostream& stream, std::initializer_list<std::u16string_view> texts);
void WriteWideStrings(std::ostream& stream, const char16_t* units, std::size_t count);

// XPath numbers.
bool IsNaN(double value);
bool IsInfinite(double value);
int Sign(double value);
double XPathRound(double value);
double XPathStringToNumber(std::u16string_view text);

}  // namespace xml
