/*
 * Checks how encoding names turn into scheme numbers, how single-byte text is decoded and encoded,
 * and how TCSMIB looks up registered character sets. The decoder tests get most of their functions
 * from GetDecoderOfScheme, by number or through a name. The TCSMIB tests use fresh objects,
 * because the current number, the ignore flag and the two handlers are state that carries from one
 * call to the next.
 */
#include <gtest/gtest.h>

#include "tests/xml/XmlTestText.h"
#include "xml/Xml.h"
#include "xml/text/CharsetRegistry.h"

using namespace xml;

TEST(Charsets, EncodingNamesToSchemes) {
  struct Case {
    const char16_t* name;
    int scheme;
  } cases[] = {
      {u"utf-8", etUTF8},          {u"cp437_DOSLatinUS", 31},  {u"CP437_doslatinus", 31},
      {u"UTF-16", etUTF16LE},      {u"UTF-16BE", etUTF16BE},   {u"ISO-10646-UCS-2", etISO10646UCS2},
      {u"latin1", etISO8859_1},    {u"ISO-8859-9", 14},        {u"ISO-8859-10", 15},
      {u"ISO-8859-15", 18},        {u"koi8-r", etKOI8R},       {u"x0201", etJISX0201},
      {u"cp437", etIBM437},        {u"windows-1252", etWindows1252}, {u"windows-1258", etWindows1258},
      {u"IBM1026", 63},            {u"macintosh", 22},         {u"ibm775", 34},
      {u"NextStep", etNextStep},   {u"no-such-encoding", etUnknown}, {u"Shift_JIS", etUnknown},
  };
  // Case does not matter, and an unknown name gives etUnknown instead of throwing.
  for (const auto& c : cases) EXPECT_EQ(EncodingNameToScheme(c.name), c.scheme) << Utf16ToUtf8(c.name);
  EXPECT_EQ(SchemeName(31), u"cp437_DOSLatinUS");
  // The way back has one fixed spelling: ISO-8859-10 gives 15, and 15 gives the form with an
  // underscore.
  EXPECT_EQ(SchemeName(15), u"ISO_8859-10");
}

TEST(Charsets, SingleByteDecoders) {
  // A byte without a character throws rather than being replaced. The message shows it in decimal,
  // 0x81 as 129.
  EXPECT_EQ(XML_MESSAGE_OF(EConvertError, GetDecoderOfScheme(etWindows1252)(0x81)),
            "Invalid Windows-1252 sequence of code point 129");
  EXPECT_EQ(XML_MESSAGE_OF(EConvertError, GetDecoderOfScheme(etUSASCII)(0x80)),
            "Invalid US-ASCII sequence of code point 128");
  EXPECT_EQ(XML_MESSAGE_OF(EConvertError, GetDecoderOfScheme(8)(0xA5)), "Invalid ISO-8859-3 sequence of code point 165");
  EXPECT_EQ(XML_MESSAGE_OF(EConvertError, GetDecoderOfScheme(65)(0x98)), "Invalid cp1251 sequence of code point 152");
  EXPECT_EQ(XML_MESSAGE_OF(EConvertError, GetDecoderOfScheme(29)(0x70)), "Invalid cp424 sequence of code point 112");
  // ISO-8859-1 needs no table here, as each byte is its own code point.
  for (int b = 0; b < 256; ++b) EXPECT_EQ(Iso8859_1ToWide(static_cast<std::uint8_t>(b)), b);
  EXPECT_EQ(GetDecoderOfScheme(etISO8859_15)(0xA4), 0x20AC);
  EXPECT_EQ(GetDecoderOfScheme(etWindows1252)(0x80), 0x20AC);
  EXPECT_EQ(Windows1250ToWide(0x8A), 0x0160);
  EXPECT_EQ(GetDecoderOfScheme(etJISX0201)(0x5C), 0x5C);  // kept below 128
  EXPECT_EQ(GetDecoderOfScheme(28)(0xC1), u'A');  // EBCDIC: no byte kept as it is
  // Without a single-byte decoder for the scheme the result tests false, so callers have to check
  // it before calling.
  EXPECT_FALSE(GetDecoderOfScheme(etUTF8));
  EXPECT_FALSE(GetDecoderOfScheme(etUnknown));
  EXPECT_EQ(SingleByteToWide("a\x80", GetDecoderOfScheme(etWindows1252)), u"a\u20AC");
}

// Mac Icelandic as Apple publishes it (the Unicode Consortium's VENDORS/APPLE/ICELAND.TXT),
// listed here on its own: the table came from a C library's charmap, which has Mac
// Roman's dagger, double dagger and guillemets where the Icelandic letters Ý, Ð, ð and ý
// stand and the two dashes swapped, and the old test compared it with the same charmap.
// The mapping assigns every byte.
TEST(Charsets, MendMacIcelandicIsAppleMapping) {
  // Index 0 is byte 0x80; the number at the end of a row is its first byte.
  static const char16_t kUpperHalf[128] = {
      0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1,  // 80
      0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8,  // 88
      0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,  // 90
      0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC,  // 98
      0x00DD, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF,  // A0
      0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,  // A8
      0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211,  // B0
      0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8,  // B8
      0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,  // C0
      0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153,  // C8
      0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA,  // D0
      0x00FF, 0x0178, 0x2044, 0x20AC, 0x00D0, 0x00F0, 0x00DE, 0x00FE,  // D8
      0x00FD, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,  // E0
      0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4,  // E8
      0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,  // F0
      0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,  // F8
  };
  const SingleByteDecoder decode = GetDecoderOfScheme(EncodingNameToScheme(u"cp10079_MacIcelandic"));
  // Ends the test here, because the loop would call an empty decoder.
  ASSERT_TRUE(decode);
  // b is an int because a std::uint8_t would never reach 256.
  for (int b = 0; b < 256; ++b)
    EXPECT_EQ(decode(static_cast<std::uint8_t>(b)), b < 128 ? b : kUpperHalf[b - 128]) << "byte " << b;
}

TEST(Charsets, WideToSingleByteHandlesByteOrderMarks) {
  EXPECT_EQ(WideToSingleByte(u"\uFEFFab", WideToUsAscii), "ab");
  // A first unit of 0xFFFE is a byte order mark read the wrong way round, so the bytes of the rest
  // are swapped: 0x6100 becomes 0x0061, an a.
  EXPECT_EQ(WideToSingleByte(std::u16string{0xFFFE, 0x6100, 0x6200}, WideToUsAscii), "ab");
  EXPECT_EQ(XML_MESSAGE_OF(EConvertError, WideToSingleByte(u"\u00E9", WideToUsAscii)),
            "Invalid US-ASCII sequence of Unicode code point 233");
}

TEST(Charsets, SurrogateArithmetic) {
  EXPECT_EQ(Utf16HighSurrogate(0x1F600), 0xD83D);
  EXPECT_EQ(Utf16LowSurrogate(0x1F600), 0xDE00);
  // 0x10FFFF - 0x10000 is 0xFFFFF, whose upper ten bits 0x3FF give 0xDBFF, the last high
  // surrogate.
  EXPECT_EQ(Utf16HighSurrogate(0x10FFFF), 0xDBFF);
  EXPECT_EQ(Utf16LowSurrogate(0x10000), 0xDC00);
  EXPECT_TRUE(IsUtf16HighSurrogate(0xDBFF));
  EXPECT_FALSE(IsUtf16HighSurrogate(0xDC00));
  EXPECT_TRUE(IsUtf16LowSurrogate(0xDFFF));
}

TEST(CSMIB, NamesAndAliases) {
  TCSMIB mib;
  EXPECT_EQ(mib.Enum(), 3);
  EXPECT_EQ(mib.GetAlias(0), u"US-ASCII");
  EXPECT_EQ(mib.GetPreferredMIMEName(), u"US-ASCII");
  EXPECT_GT(mib.GetAliasCount(), 5);
  // Aliases are numbered from 0, so the count itself is the first index refused.
  EXPECT_EQ(XML_MESSAGE_OF(ECharsetError, mib.GetAlias(mib.GetAliasCount())), "Invalid MIB number");
  EXPECT_TRUE(mib.SetToAlias(u"LATIN1"));
  EXPECT_EQ(mib.Enum(), 4);
  EXPECT_EQ(mib.GetPreferredMIMEName(), u"ISO-8859-1");
  EXPECT_FALSE(mib.SetToAlias(u"no such set"));
  // A failed lookup leaves the number found before.
  EXPECT_EQ(mib.Enum(), 4);
  mib.SetEnum(2252);
  EXPECT_EQ(mib.GetAlias(0), u"windows-1252");
  // A missing preferred name comes back as an empty string, even though alias 0 exists.
  EXPECT_EQ(mib.GetPreferredMIMEName(), u"");
}

// The alias indexes the preferred-name rule picks by MIB number land on the names the
// registry itself marks as preferred.
TEST(CSMIB, PreferredNameIndexesMatchTheRegistry) {
  // Guards against a loop that skips every record and so passes without comparing anything.
  std::size_t checked = 0;
  for (std::size_t i = 0; i < registry::kCharsetCount; ++i) {
    const auto& record = registry::kCharsets[i];
    TCSMIB mib;
    mib.SetEnum(record.mib);
    std::u16string preferred = mib.GetPreferredMIMEName();
    if (preferred.empty()) continue;
    EXPECT_EQ(preferred, std::u16string(record.preferredMimeName)) << record.mib;
    ++checked;
  }
  EXPECT_EQ(checked, 1u + 9u + 9u + 4u);  // 3, 4-12, the alias-0 group, the alias-2 group
}

TEST(CSMIB, SetEnumChecksAndNotifies) {
  TCSMIB mib;
  EXPECT_EQ(XML_MESSAGE_OF(ECharsetError, mib.SetEnum(107)), "Invalid MIB number");
  mib.SetIgnoreInvalidEnum(true);
  // With the flag set the invalid number is dropped in silence and the old one stays.
  mib.SetEnum(107);
  EXPECT_EQ(mib.Enum(), 3);
  // The numbers have gaps, and the samples stand on both sides of their edges: 106 and 109 are
  // valid, 107 and 108 are not.
  for (int valid : {3, 106, 109, 112, 1000, 1015, 2000, 2101, 2250, 2259}) EXPECT_TRUE(mib.IsValidEnum(valid));
  for (int invalid : {2, 107, 108, 113, 999, 1016, 1999, 2102, 2249, 2260}) EXPECT_FALSE(mib.IsValidEnum(invalid));

  int changes = 0;
  mib.SetOnChange([&](TCSMIB&) { ++changes; });
  // Can forbid the change through allow; a forbidden change does not reach the other handler.
  mib.SetOnChanging([](TCSMIB&, int newEnum, bool& allow) { allow = newEnum != 5; });
  mib.SetEnum(5);
  EXPECT_EQ(mib.Enum(), 3);
  EXPECT_EQ(changes, 0);
  mib.SetEnum(4);
  // Setting the current number again is no change, so the count stays at 1.
  mib.SetEnum(4);
  EXPECT_EQ(mib.Enum(), 4);
  EXPECT_EQ(changes, 1);
}
