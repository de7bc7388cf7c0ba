// Shows what the XML library's text layer makes of its input: the decoding of a file as
// the parser reads it, a code page, the character classes of code points, the
// resolution of a URI reference and the text of an error record. Prints UTF-8 on
// standard output; a wrong command line prints the usage on standard error (exit 2).
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "xml/Xml.h"

namespace {

// Returns the exit code 2, so that callers can end with "return Usage()".
int Usage() {
  std::cerr << "usage: xmltext decode FILE\n"
               "       xmltext charset NAME\n"
               "       xmltext class XXXX...\n"
               "       xmltext uri BASE REF\n"
               "       xmltext error TYPE URI LINE COLUMN [DETAIL]\n";
  return 2;
}

// Pads with zeros to at least the given number of digits but never cuts: with 4 digits, 0x41 gives
// "0041" and 0x1F600 gives "1F600". A 32-bit value needs eight digits at most, which the buffer
// holds at the widths used here.
std::string Hex(std::uint32_t value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

const char* MarkName(xml::TByteOrderMark mark) {
  switch (mark) {
    case xml::TByteOrderMark::utf8: return "UTF-8";
    case xml::TByteOrderMark::utf16LE: return "UTF-16LE";
    case xml::TByteOrderMark::utf16BE: return "UTF-16BE";
    default: return "none";
  }
}

// Prints one line with what the source found out about the encoding and the XML declaration, then
// a line with position and code point for each character. A conversion error is part of the result
// and goes to standard output, after the characters already printed; other XML errors go to
// standard error. Both return 1.
int Decode(const std::string& path) {
  try {
    xml::FileByteSource file(path);
    // The source reads through a pointer to the file object, so the file has to be declared first
    // and outlive it.
    xml::TXmlInputSource source(&file, 4096, 1, u"", xml::Utf8ToUtf16(path));
    std::cout << "bom=" << MarkName(source.ByteOrderMark())
              << " scheme=" << xml::Utf16ToUtf8(xml::SchemeName(source.Encoding()))
              << " decl=" << xml::DeclTypeName(source.DeclType())
              << " version=" << xml::Utf16ToUtf8(source.XmlVersion())
              << " encoding=" << xml::Utf16ToUtf8(source.XmlEncoding())
              << " standalone=" << xml::StandaloneName(source.XmlStandalone())
              << " invalidEncoding=" << source.InvalidEncoding() << " malformedDecl=" << source.HasMalformedDecl()
              << "\n";
    // Next is called once before the first character is read, and Eof is tested after each step,
    // so an empty input prints no character lines.
    for (source.Next(); !source.Eof(); source.Next())
      std::cout << source.GetLineNumber() << ':' << source.GetColumnNumber() << " U+"
                << Hex(static_cast<std::uint32_t>(source.CurrentCodePoint()), 4) << "\n";
  } catch (const xml::EConvertError& e) {
    std::cout << e.what() << "\n";
    return 1;
  } catch (const xml::XmlException& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}

int Charset(const std::string& name) {
  xml::TEncodingScheme scheme = xml::EncodingNameToScheme(xml::Utf8ToUtf16(name));
  xml::SingleByteDecoder decoder = xml::GetDecoderOfScheme(scheme);
  // A scheme without a single-byte decoder yields null, which must not be called.
  if (!decoder) {
    std::cerr << "xmltext: " << name << " has no single-byte decoder\n";
    return 1;
  }
  // The counter is an int because an 8-bit one would wrap from 255 to 0 and never end the loop.
  for (int byte = 0; byte < 256; ++byte) {
    std::cout << "0x" << Hex(static_cast<std::uint32_t>(byte), 2) << ' ';
    // The try sits inside the loop, so a byte the code page does not define prints its message in
    // place of a code point and the table goes on to 0xFF.
    try {
      char16_t unit = decoder(static_cast<std::uint8_t>(byte));
      std::cout << "U+" << Hex(unit, 4) << "\n";
    } catch (const xml::EConvertError& e) {
      std::cout << e.what() << "\n";
    }
  }
  return 0;
}

// One line per code point, in the order given: the classes holding it, or "none".
int Class(const std::vector<std::string>& hexes) {
  // All arguments are converted before anything is printed, so one bad number gives the usage
  // alone and no partial result.
  std::vector<std::uint32_t> points;
  for (const std::string& hex : hexes) {
    char* end = nullptr;
    unsigned long value = std::strtoul(hex.c_str(), &end, 16);
    // strtoul stops at the first character it cannot use, so "12G" leaves end at "G" and is
    // refused. An empty text leaves end at the terminator and needs its own test.
    if (hex.empty() || *end) return Usage();
    points.push_back(static_cast<std::uint32_t>(value));
  }
  struct Test {
    const char* name;
    bool (*accepts)(std::uint32_t);
  };
  // The order of this table is the order of the names on a line: 41, the letter A, prints "Char
  // Letter BaseChar NameChar".
  const Test tests[] = {{"Char", xml::IsXmlChar},         {"WhiteSpace", xml::IsXmlWhiteSpace},
                        {"Letter", xml::IsXmlLetter},     {"BaseChar", xml::IsXmlBaseChar},
                        {"Ideographic", xml::IsXmlIdeographic}, {"CombiningChar", xml::IsXmlCombiningChar},
                        {"Digit", xml::IsXmlDigit},       {"Extender", xml::IsXmlExtender},
                        {"NameChar", xml::IsXmlNameChar}};
  for (std::uint32_t c : points) {
    std::string line;
    for (const auto& test : tests) {
      if (!test.accepts(c)) continue;
      if (!line.empty()) line += ' ';
      line += test.name;
    }
    std::cout << (line.empty() ? "none" : line) << "\n";
  }
  return 0;
}

// A reference that cannot be resolved prints FAIL on standard output and returns 1; the result is
// used only after success.
int Uri(const std::string& base, const std::string& reference) {
  std::u16string result;
  if (!xml::ResolveRelativeUriWideStr(xml::Utf8ToUtf16(base), xml::Utf8ToUtf16(reference), result)) {
    std::cout << "FAIL\n";
    return 1;
  }
  std::cout << xml::Utf16ToUtf8(result) << "\n";
  return 0;
}

// Accepts a decimal number only when the whole text is used: "-3" passes, "12x" and an empty text
// do not. On failure the value is left untouched.
bool ToInt(const std::string& text, int& value) {
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end) return false;
  value = static_cast<int>(v);
  return true;
}

// Takes TYPE URI LINE COLUMN and an optional DETAIL. The first four are indexed without a test, so
// the caller must have checked the count, as main does.
int Error(const std::vector<std::string>& args) {
  int type, line, column;
  // The conversions come first, so type is compared only once it has been set; the range is
  // checked before the cast to the error type.
  if (!ToInt(args[0], type) || !ToInt(args[2], line) || !ToInt(args[3], column) || type < 0 || type > 255)
    return Usage();
  xml::TdomError error(static_cast<xml::TdomErrorType>(type), line, column, line, column, xml::Utf8ToUtf16(args[1]),
                       nullptr, nullptr, nullptr, args.size() > 4 ? xml::Utf8ToUtf16(args[4]) : u"");
  std::cout << xml::Utf16ToUtf8(error.GetMessage()) << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage();
  // The command is copied before it is erased; afterwards args holds only its operands, so for
  // "uri BASE REF" args[0] is BASE.
  std::string command = args[0];
  args.erase(args.begin());
  // These count checks let the functions index their arguments freely. A known command with the
  // wrong count falls through to the usage, like an unknown one.
  if (command == "decode" && args.size() == 1) return Decode(args[0]);
  if (command == "charset" && args.size() == 1) return Charset(args[0]);
  if (command == "class" && !args.empty()) return Class(args);
  if (command == "uri" && args.size() == 2) return Uri(args[0], args[1]);
  if (command == "error" && (args.size() == 4 || args.size() == 5)) return Error(args);
  return Usage();
}
