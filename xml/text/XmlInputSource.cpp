/*
 * Reads the XML or text declaration, if any, while the source is being constructed.
 * ReadDeclaration walks the pseudo-attributes in the fixed order version, encoding, standalone and
 * records what it finds. If the declaration is well formed, JudgeEncoding compares the declared
 * name with the byte-order mark and may switch the decoding scheme before the first code point of
 * the text is read. A malformed declaration or a refused encoding sets a flag rather than
 * throwing.
 */
#include "xml/text/XmlInputSource.h"

#include "xml/text/CSMIB.h"
#include "xml/text/CharRules.h"
#include "xml/text/DomLocator.h"
#include "xml/text/XmlException.h"

namespace xml {

TXmlInputSource::TXmlInputSource(ByteSource* stream, int bufferSize, int tabWidth, std::u16string publicId,
                                 std::u16string systemId)
    : TUtilsAutoDetectInputSource(stream, etUTF8, bufferSize, 1),
      publicId_(std::move(publicId)),
      systemId_(std::move(systemId)) {
  SetTabWidth(tabWidth);
  bool wellFormed = false;
  try {
    wellFormed = ReadDeclaration();
  } catch (const EConvertError&) {
    wellFormed = false;
  }
  // A malformed declaration skips the block below, so its encoding name is not judged and
  // InvalidEncoding() stays false.
  hasMalformedDecl_ = !wellFormed;
  if (wellFormed && declType_ != DT_UNSPECIFIED) {
    // The cursor stands on "?" with ">" ahead. The text begins right after ">": move
    // onto it only now, so that the code point after it is read in the declared scheme.
    std::int64_t textStart = GetPosition();
    JudgeEncoding();
    SetStart(textStart, GetLineNumber());
    Next();
  }
  locator_ = std::make_unique<TdomInputSourceLocator>(this, tabWidth);
}

// Defined here, where the locator's type is complete, as the unique_ptr member needs that to
// delete the object.
TXmlInputSource::~TXmlInputSource() = default;

// The caller has already seen the name's first letter, so rest is the name without it, as in
// "tandalone" after s. White space may stand on both sides of "=". quote hands back the mark that
// opened the value, for the caller to compare at the end.
bool TXmlInputSource::ReadUpToValue(std::u16string_view rest, std::int32_t& quote) {
  if (!Match(rest)) return false;
  SkipNext(kXmlWhiteSpaceChars);
  if (CurrentCodePoint() != u'=') return false;
  SkipNext(kXmlWhiteSpaceChars);
  quote = CurrentCodePoint();
  if (quote != u'"' && quote != u'\'') return false;
  Next();
  return true;
}

// first tests the value's opening character and following each later one. The loop stops at the
// first character refused, which must be the same mark that opened the value, so a value opened by
// " and closed by ' fails. On failure value may already hold what was read.
bool TXmlInputSource::ReadPseudoAttributeValue(std::u16string_view rest, std::u16string& value,
                                               bool (*first)(std::uint32_t), bool (*following)(std::uint32_t)) {
  std::int32_t quote;
  if (!ReadUpToValue(rest, quote)) return false;
  if (!first(static_cast<std::uint32_t>(CurrentCodePoint())) || Eof()) return false;
  do {
    value += static_cast<char16_t>(CurrentCodePoint());
    Next();
  } while (!Eof() && following(static_cast<std::uint32_t>(CurrentCodePoint())));
  if (CurrentCodePoint() != quote) return false;
  SkipNext(kXmlWhiteSpaceChars);
  return true;
}

bool TXmlInputSource::ReadStandalone() {
  std::int32_t quote;
  if (!ReadUpToValue(u"tandalone", quote)) return false;
  if (CurrentCodePoint() == u'n' && Match(u"o")) {
    // Set before the closing mark is checked, so the value can remain after a malformed
    // declaration.
    xmlStandalone_ = TdomStandalone::STANDALONE_NO;
  } else if (CurrentCodePoint() == u'y' && Match(u"es")) {
    xmlStandalone_ = TdomStandalone::STANDALONE_YES;
  } else {
    return false;
  }
  Next();
  if (CurrentCodePoint() != quote) return false;
  SkipNext(kXmlWhiteSpaceChars);
  return true;
}

bool TXmlInputSource::ReadDeclaration() {
  bool opens = false;
  try {
    opens = Match(u"<?xml");
  } catch (const EConvertError&) {
    // A fault this early belongs to the text, not to a declaration: the reader meets it.
    opens = false;
  }
  // Looks at where the failed match left the cursor, so it must come before Reset().
  if (!opens && CurrentCodePoint() == 0 && ByteOrderMark() == TByteOrderMark::none)
    sixteenBitWithoutMark_ = PreviousCodePoint() == kStartOfText || PreviousCodePoint() == u'<';
  // "<?xml-stylesheet" and the like are processing instructions, not a declaration.
  if (!opens || (NextCodePoint() >= 0 && IsXmlNameChar(static_cast<std::uint32_t>(NextCodePoint())))) {
    declType_ = DT_UNSPECIFIED;
    Reset();
    return true;
  }
  // A provisional type: without version it becomes DT_TEXT_DECLARATION, with version but no
  // encoding DT_XML_DECLARATION, and with neither the declaration is malformed.
  declType_ = DT_XML_OR_TEXT_DECLARATION;
  Next();
  std::int32_t c = CurrentCodePoint();
  if (c < 0 || !IsXmlWhiteSpace(static_cast<std::uint32_t>(c))) return false;
  SkipNext(kXmlWhiteSpaceChars);
  if (CurrentCodePoint() == u'v') {
    if (!ReadPseudoAttributeValue(u"ersion", xmlVersion_, IsXmlVersionNumChar, IsXmlVersionNumChar)) return false;
  } else {
    declType_ = DT_TEXT_DECLARATION;
  }
  if (CurrentCodePoint() == u'e') {
    if (!ReadPseudoAttributeValue(u"ncoding", xmlEncoding_, IsXmlEncNameLeadingChar, IsXmlEncNameFollowingChar))
      return false;
  } else if (declType_ == DT_TEXT_DECLARATION) {
    return false;
  } else {
    declType_ = DT_XML_DECLARATION;
  }
  if (CurrentCodePoint() == u's' && !ReadStandalone()) return false;
  // The constructor relies on this position to find where the text starts.
  return CurrentCodePoint() == u'?' && NextCodePoint() == u'>';
}

void TXmlInputSource::JudgeEncoding() {
  if (xmlEncoding_.empty()) return;
  TEncodingScheme scheme = EncodingNameToScheme(xmlEncoding_);
  if (scheme == etUnknown) {
    invalidEncoding_ = true;
    return;
  }
  TCSMIB mib;
  // "UTF-16" names both byte orders: the mark decides.
  bool eitherOrder = mib.SetToAlias(xmlEncoding_) && mib.Enum() == 1015;
  bool sixteenBit = scheme == etUTF16LE || scheme == etUTF16BE || scheme == etISO10646UCS2;
  switch (ByteOrderMark()) {
    case TByteOrderMark::utf16LE:
      invalidEncoding_ = !(scheme == etUTF16LE || scheme == etISO10646UCS2);
      break;
    case TByteOrderMark::utf16BE:
      invalidEncoding_ = !(scheme == etUTF16BE || eitherOrder);
      break;
    case TByteOrderMark::utf8:
      invalidEncoding_ = scheme != etUTF8;
      break;
    case TByteOrderMark::none:
      // The declaration was read as 8-bit text: a 16-bit scheme cannot be right.
      invalidEncoding_ = sixteenBit;
      break;
  }
  // For "UTF-16" the scheme already in use stays, since the name does not settle the byte order.
  if (invalidEncoding_ || eitherOrder) return;
  SetEncoding(scheme);
}

// A value outside the enumerators gives an empty string, not null.
const char* DeclTypeName(TdomDeclarationType type) {
  switch (type) {
    case DT_UNDETERMINED: return "DT_UNDETERMINED";
    case DT_XML_DECLARATION: return "DT_XML_DECLARATION";
    case DT_TEXT_DECLARATION: return "DT_TEXT_DECLARATION";
    case DT_XML_OR_TEXT_DECLARATION: return "DT_XML_OR_TEXT_DECLARATION";
    case DT_UNSPECIFIED: return "DT_UNSPECIFIED";
  }
  return "";
}

const char* StandaloneName(TdomStandalone standalone) {
  switch (standalone) {
    case TdomStandalone::STANDALONE_YES: return "STANDALONE_YES";
    case TdomStandalone::STANDALONE_NO: return "STANDALONE_NO";
    case TdomStandalone::STANDALONE_UNSPECIFIED: return "STANDALONE_UNSPECIFIED";
  }
  return "";
}

}  // namespace xml

