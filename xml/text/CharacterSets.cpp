/*
 * Maps encoding names to scheme numbers and scheme numbers to table-driven decoders. A name goes
 * through EncodingNameToScheme, GetDecoderOfScheme turns the scheme into a decoder, and
 * SingleByteToWide runs it over the bytes. In the other direction the caller supplies the encoder
 * function, for which WideToUsAscii has the right signature.
 */
#include "xml/text/CharacterSets.h"

#include "xml/text/CSMIB.h"
#include "xml/text/CharsetRegistry.h"
#include "xml/text/CodePageTables.h"
#include "xml/text/WideText.h"
#include "xml/text/WideStr.h"
#include "xml/text/XmlException.h"

namespace xml {

std::u16string SchemeName(int scheme) {
  if (scheme < 0 || scheme > kLastEncodingScheme) return {};
  return Latin1ToUtf16(codepages::kSchemes[scheme].name);
}

void SingleByteDecoder::RaiseUnassigned(std::uint8_t byte) const {
  throw EConvertError(u"Invalid " + Latin1ToUtf16(messageName_) + u" sequence of code point " + IntToWide(byte));
}

SingleByteDecoder GetDecoderOfScheme(int scheme) {
  // Schemes below etUSASCII get an empty decoder. Callers must test it before use, because calling
  // it would index a null table.
  if (scheme < etUSASCII || scheme > kLastEncodingScheme) return {};
  const auto& info = codepages::kSchemes[scheme];
  return {info.table, info.messageName};
}

namespace {

int SchemeOfMib(int mib) {
  switch (mib) {
    case 106: return etUTF8;
    case 1015:
    case 1014: return etUTF16LE;
    case 1013: return etUTF16BE;
    case 1000: return etISO10646UCS2;
    case 3: return etUSASCII;
    case 13: return 15;
    case 109: return 16;
    case 110: return 17;
    case 111: return 18;
    case 15: return etJISX0201;
    case 2084: return etKOI8R;
    default: break;
  }
  // These nine numbers run in step with the schemes: 4 gives 6 and 12 gives 14.
  if (mib >= 4 && mib <= 12) return etISO8859_1 + (mib - 4);
  for (std::size_t i = 0; i < registry::kVendorMibSchemeCount; ++i)
    if (registry::kVendorMibSchemes[i].mib == mib) return registry::kVendorMibSchemes[i].scheme;
  return etUnknown;
}

}  // namespace

TEncodingScheme EncodingNameToScheme(std::u16string_view name) {
  // These schemes are matched by their own names before the alias lookup, so such a name wins over
  // an equal alias.
  for (int scheme = 21; scheme <= 62; ++scheme)
    if (EqualIgnoringAsciiCase(name, SchemeName(scheme))) return static_cast<TEncodingScheme>(scheme);
  TCSMIB mib;
  if (!mib.SetToAlias(name)) return etUnknown;
  return static_cast<TEncodingScheme>(SchemeOfMib(mib.Enum()));
}

std::u16string SingleByteToWide(std::string_view text, const SingleByteDecoder& decoder) {
  std::u16string out;
  out.reserve(text.size());
  // An unassigned byte raises from the decoder, so the caller gets no partial result.
  for (char c : text) out += decoder(static_cast<std::uint8_t>(c));
  return out;
}

std::string WideToSingleByte(std::u16string_view text, SingleByteEncoder encoder) {
  bool swap = false;
  if (!text.empty() && text[0] == 0xFEFF) {
    text.remove_prefix(1);
  } else if (!text.empty() && text[0] == 0xFFFE) {
    text.remove_prefix(1);
    swap = true;
  }
  std::string out;
  out.reserve(text.size());
  for (char16_t unit : text) {
    // Swapped before encoding, since the encoder expects native units: 0x4100 becomes 0x0041.
    if (swap) unit = static_cast<char16_t>((unit << 8) | (unit >> 8));
    out += encoder(unit);
  }
  return out;
}

char16_t Iso8859_1ToWide(std::uint8_t byte) { return GetDecoderOfScheme(etISO8859_1)(byte); }

char16_t Windows1250ToWide(std::uint8_t byte) { return GetDecoderOfScheme(etWindows1250)(byte); }

char WideToUsAscii(char16_t unit) {
  if (unit >= 128) throw EConvertError(u"Invalid US-ASCII sequence of Unicode code point " + IntToWide(unit));
  return static_cast<char>(unit);
}

}  // namespace xml
