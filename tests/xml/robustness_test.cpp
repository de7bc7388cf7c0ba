/*
 * Throws random input at the input sources and at the character reference, URI, number and entity
 * routines for 3000 rounds. Results are ignored; a round passes if nothing escapes but the
 * exceptions caught here.
 */
#include <gtest/gtest.h>

#include <random>

#include "xml/Xml.h"

using namespace xml;

// Random bytes in every scheme and random text through the string routines: each either
// answers or raises the library's own exception, never anything else (the sanitizer
// build watches the memory side).
TEST(Robustness, RandomInputAnswersOrRaisesTheLibrarysExceptions) {
  // The fixed seed makes every run produce the same inputs, so a failure can be repeated.
  std::mt19937 random(20261212);
  const char alphabet[] = "<?xml version='1.0' encoding=\"UTF-16\" standalone='yes'?>&#x;:/%.\r\n\t\xEF\xBB\xBF\xFE\xFF\xC0\x80\xF4\x90";
  for (int round = 0; round < 3000; ++round) {
    std::string bytes;
    // Lengths run from 0 to 63, so empty input is covered. About two thirds of the bytes come from
    // the alphabet, without its closing null.
    int length = static_cast<int>(random() % 64);
    for (int i = 0; i < length; ++i)
      bytes += random() % 3 ? alphabet[random() % (sizeof alphabet - 1)] : static_cast<char>(random() % 256);
    int bufferSize = 1 + static_cast<int>(random() % 9);
    try {
      MemoryByteSource stream(bytes);
      TXmlInputSource source(&stream, bufferSize, 1 + static_cast<int>(random() % 8), u"", u"r.xml");
      for (source.Next(); !source.Eof(); source.Next()) {
      }
      source.GetText();
    } catch (const XmlException&) {
    }
    // Steps of 1 to 7 try only some schemes per round; the many rounds spread the choice.
    for (int scheme = 0; scheme <= kLastEncodingScheme; scheme += 1 + static_cast<int>(random() % 7)) {
      try {
        MemoryByteSource stream(bytes);
        TUtilsInputSource source(&stream, static_cast<TEncodingScheme>(scheme), bufferSize, 1);
        while (!source.Eof()) source.Next();
      } catch (const XmlException&) {
      }
    }
    std::u16string text;
    // About one unit in five becomes a high surrogate, such as 0x41 turning into 0xD841. Low
    // surrogates are never made, so these stay unpaired.
    for (char c : bytes) text += static_cast<char16_t>(static_cast<unsigned char>(c) | (random() % 5 ? 0 : 0xD800));
    try {
      XmlResolveCharRefs(text);
    } catch (const XmlException&) {
    }
    std::u16string result;
    // From here on there is no try block: these calls must not throw at all.
    ResolveRelativeUriWideStr(u"http://a/b/c/d;p?q", text, result);
    ResolveRelativeUriWideStr(text, u"../g", result);
    IsUriReference(bytes);
    XPathStringToNumber(text);
    NormalizeWhiteSpace(text);
    std::u16string a, b, c, d;
    bool error;
    XmlAnalyseEntityDef(text, a, b, c, d, error);
  }
}
