#pragma once
// The grammar of RFC 2396 URI references, one test per production, on wide and on 8-bit
// strings. Units above 0x7F and backslashes are in no production.
#include <string_view>

namespace xml {

#define XML_URI_TEST(Name)                  \
  bool Name(std::u16string_view s);         \
  bool Name(std::string_view s);

XML_URI_TEST(IsUriRelPath)
XML_URI_TEST(IsUriAbsPath)
XML_URI_TEST(IsUriScheme)
XML_URI_TEST(IsUriAuthority)
XML_URI_TEST(IsUriRegName)
XML_URI_TEST(IsUriServer)
XML_URI_TEST(IsUriUserinfo)
XML_URI_TEST(IsUriHostport)
XML_URI_TEST(IsUriHost)
XML_URI_TEST(IsUriHostname)
XML_URI_TEST(IsUriDomainlabel)
XML_URI_TEST(IsUriToplabel)
XML_URI_TEST(IsUriIPv4address)
XML_URI_TEST(IsUriPort)
// Empty, an abs_path or a rel_path.
XML_URI_TEST(IsUriPath)
XML_URI_TEST(IsUriPathSegments)
XML_URI_TEST(IsUriQuery)
XML_URI_TEST(IsUriFragment)
XML_URI_TEST(IsUriOpaquePart)
// "%" and two hex digits.
XML_URI_TEST(IsUriEscaped)
// A whole URI reference: an absolute or relative URI with an optional fragment.
XML_URI_TEST(IsUriReference)
XML_URI_TEST(IsUriAbsoluteUri)
XML_URI_TEST(IsUriRelativeUri)
#undef XML_URI_TEST

#define XML_URI_CHAR_TEST(Name) \
  bool Name(char16_t c);        \
  inline bool Name(char c) { return Name(static_cast<char16_t>(static_cast<unsigned char>(c))); }

XML_URI_CHAR_TEST(IsUriUric)
XML_URI_CHAR_TEST(IsUriReserved)
XML_URI_CHAR_TEST(IsUriUnreserved)
XML_URI_CHAR_TEST(IsUriMark)
XML_URI_CHAR_TEST(IsUriHex)
XML_URI_CHAR_TEST(IsUriAlphanum)
XML_URI_CHAR_TEST(IsUriAlpha)
XML_URI_CHAR_TEST(IsUriDigit)
#undef XML_URI_CHAR_TEST

}  // namespace xml
