#include "xml/parser/XmlStandardDocReader.h"

#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "xml/parser/ParserCharRules.h"
#include "xml/parser/XmlStandardHandler.h"
#include "xml/text/CharRules.h"
#include "xml/text/DomLocator.h"
#include "xml/text/WideText.h"
#include "xml/text/XmlException.h"

namespace xml {

namespace {

enum DocState {
  kCData = 0,
  kAfterHash = 1,
  kDecimalRef = 2,
  kHexRef = 3,
  kComment = 4,
  kDoctype = 5,
  kBetween = 6,
  kEntityName = 7,
  kText = 8,
  kPI = 9,
  kAfterAmp = 10,
  kMarkup = 11,
};

// The ASCII characters with no meaning of their own in a state: the reader takes a run of
// them at once.
constexpr TAsciiSet AsciiSetWithout(std::u16string_view excluded) {
  TAsciiSet set{};
  for (std::size_t c = 0x20; c < 0x80; ++c) set[c] = true;
  set[9] = set[10] = true;
  for (char16_t c : excluded) set[c] = false;
  return set;
}
constexpr TAsciiSet kTextPlain = AsciiSetWithout(u"&<>]");
constexpr TAsciiSet kSectionPlain = AsciiSetWithout(u">");
constexpr TAsciiSet kReferencePlain = AsciiSetWithout(u";");

// What a byte means to a scan over markup held in the buffer: 0 nothing, 1 and 2 the
// two quotation marks, 3 ">", 4 the lead of a character of two or three bytes, 5 the end
// of the scan (a control character the reader reports, a CR to normalise, the lead of a
// character of four bytes or a byte that leads nothing), 6 a line end, 7 a tab.
struct TMarkupBytes {
  std::uint8_t kind[256];
  constexpr TMarkupBytes() : kind() {
    for (int b = 0; b < 256; ++b)
      kind[b] = b < 0x20 || b >= 0xF0 || (b >= 0x80 && b < 0xC2) ? 5 : b >= 0x80 ? 4 : 0;
    kind[static_cast<unsigned char>('"')] = 1;
    kind[static_cast<unsigned char>('\'')] = 2;
    kind[static_cast<unsigned char>('>')] = 3;
    kind[10] = 6;
    kind[9] = 7;
  }
};
constexpr TMarkupBytes kMarkupBytes;
// The quotation state (0 outside, 1 in "…", 2 in '…') after a byte of kind 0, 1 or 2.
constexpr std::uint8_t kQuoteAfter[3][3] = {{0, 1, 2}, {1, 0, 1}, {2, 2, 0}};

#if defined(__SSE2__)
// Copies bytes that change nothing (none of a, b and c, no control character, none from
// 0x80) from bytes[i] on, sixteen at a time while sixteen are there and room holds them:
// answers the index of the first byte it left.
inline int TakePlainBlocks(const std::uint8_t* bytes, int i, int count, char a, char b, char c, char16_t* to,
                           int& filled, int room) {
  const __m128i zero = _mm_setzero_si128(), space = _mm_set1_epi8(0x20), ma = _mm_set1_epi8(a),
                mb = _mm_set1_epi8(b), mc = _mm_set1_epi8(c);
  while (count - i >= 16 && room - filled >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
    // Signed, the bytes from 0x80 are below the space too.
    const __m128i stop = _mm_or_si128(_mm_or_si128(_mm_cmplt_epi8(v, space), _mm_cmpeq_epi8(v, ma)),
                                      _mm_or_si128(_mm_cmpeq_epi8(v, mb), _mm_cmpeq_epi8(v, mc)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + filled), _mm_unpacklo_epi8(v, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + filled + 8), _mm_unpackhi_epi8(v, zero));
    const unsigned bits = static_cast<unsigned>(_mm_movemask_epi8(stop));
    if (bits != 0) {
      const int plain = std::countr_zero(bits);
      filled += plain;
      return i + plain;
    }
    filled += 16;
    i += 16;
  }
  return i;
}
#endif

// Looks in one pass for the ">" that closes markup whose text goes on in bytes: for a tag
// the first ">" outside quotation marks (quote the state the text so far left), else the
// first at from or later after the two bytes of tail (the first 0 for none). When every
// character up to it is one a run takes, appends them to out, counts them (one character
// before bytes included) and answers the index of ">"; else -1 and out as it was.
template <bool tag>
int ScanMarkup(const std::uint8_t* bytes, int count, std::uint8_t quote, int from, const char* tail,
               std::u16string& out, TColumnCount& counted) {
  constexpr int kChunk = 256;
  // Room past the chunk for a block and a character.
  char16_t chunk[kChunk + 32];
  int filled = 0;
  const std::size_t start = out.size();
  int lineEnds = 0, lineStart = 0, tabs = 0, continuations = 0;
  for (int i = 0; i < count;) {
#if defined(__SSE2__)
    if (!tag || quote == 0) {
      i = TakePlainBlocks(bytes, i, count, tag ? '"' : '>', tag ? '\'' : '>', '>', chunk, filled, kChunk + 16);
    } else {
      const char mark = quote == 1 ? '"' : '\'';
      i = TakePlainBlocks(bytes, i, count, mark, mark, mark, chunk, filled, kChunk + 16);
    }
    if (i >= count) break;
#endif
    const std::uint8_t byte = bytes[i];
    const std::uint8_t kind = kMarkupBytes.kind[byte];
    if (kind < 3) {
      if (tag) quote = kQuoteAfter[quote][kind];
      chunk[filled++] = byte;
      ++i;
    } else if (kind == 3) {
      if (tag ? quote == 0 : i >= from && bytes[i - 1] == tail[1] && (tail[0] == 0 || bytes[i - 2] == tail[0])) {
        out.append(chunk, static_cast<std::size_t>(filled));
        counted.lineEnds = lineEnds;
        counted.columns = i - lineStart - tabs - continuations + (lineEnds == 0 ? 1 : 0);
        counted.tabs = tabs;
        return i;
      }
      chunk[filled++] = byte;
      ++i;
    } else if (kind == 6 || kind == 7) {
      if (kind == 6) {
        ++lineEnds;
        lineStart = i + 1;
        tabs = continuations = 0;
      } else {
        ++tabs;
      }
      chunk[filled++] = byte;
      ++i;
    } else {
      std::int32_t value = 0;
      const int length = kind == 5 ? 0 : TUtilsInputSource::DecodeMultiByteCharacter(bytes + i, count - i, value);
      if (length == 0) break;
      chunk[filled++] = static_cast<char16_t>(value);
      continuations += length - 1;
      i += length;
    }
    if (filled >= kChunk) {
      out.append(chunk, static_cast<std::size_t>(filled));
      filled = 0;
    }
  }
  out.resize(start);
  return -1;
}

std::size_t SkipWhite(std::u16string_view text, std::size_t i) {
  while (i < text.size() && parsing::IsWhiteSpace(text[i])) ++i;
  return i;
}

}  // namespace

TXmlStandardDocReader::~TXmlStandardDocReader() = default;

bool TXmlStandardDocReader::Report(TdomErrorType type, TdomLocator* locator, std::u16string_view code) {
  return SendErrorNotification(type, locator, std::u16string(code));
}

void TXmlStandardDocReader::ClearPrefixStack() { prefixStack_.clear(); }

// What one run of Tokenize reads through.
struct TXmlStandardDocReader::Scan {
  explicit Scan(TXmlInputSource& source) : source(source), locator(source.Locator()) {}
  TXmlInputSource& source;
  TdomInputSourceLocator& locator;
  std::u16string buffer, digits;
  bool single = false, dbl = false, inSubset = false, subsetOpened = false;
  // What is open inside the internal subset of a document type declaration.
  enum class Construct { none, pi, comment };
  Construct construct = Construct::none;
  std::size_t constructStart = 0;
  // Literal "]" just before in text: "]]>" in content is not allowed.
  int brackets = 0;
  int state = kBetween;
  bool go = true;

  // The construct in buffer is written: back between constructs.
  void close(bool written) {
    go = written;
    buffer.clear();
    state = kBetween;
  }
};

inline void TXmlStandardDocReader::flushText(Scan& scan) {
  if (!scan.buffer.empty()) {
    scan.go = WritePCDATA(&scan.locator, scan.buffer);
    scan.buffer.clear();
  }
}

// The cursor on the ">" that closes the construct in buffer.
inline void TXmlStandardDocReader::closeTag(Scan& scan) {
  std::u16string_view text(scan.buffer);
  bool written;
  if (text.size() >= 2 && text[1] == u'/') {
    std::u16string_view name = text.substr(2, text.size() - 3);
    while (!name.empty() && parsing::IsWhiteSpace(name.back())) name.remove_suffix(1);
    written = WriteEndTag(&scan.locator, std::u16string(name));
  } else if (text.size() >= 3 && text[text.size() - 2] == u'/') {
    written = WriteEmptyElementTag(&scan.locator, text.substr(1, text.size() - 3));
  } else {
    written = WriteStartTag(&scan.locator, text.substr(1, text.size() - 2));
  }
  scan.close(written);
}

inline void TXmlStandardDocReader::closePI(Scan& scan) {
  scan.close(WriteProcessingInstruction(&scan.locator, std::u16string_view(scan.buffer).substr(2, scan.buffer.size() - 4)));
}

inline void TXmlStandardDocReader::closeComment(Scan& scan) {
  scan.close(WriteComment(&scan.locator, scan.buffer.substr(4, scan.buffer.size() - 7)));
}

inline void TXmlStandardDocReader::closeCData(Scan& scan) {
  scan.close(WriteCDATA(&scan.locator, scan.buffer.substr(9, scan.buffer.size() - 12)));
}

// The cursor on "<" with buffer "<": a tag, comment, CDATA section or processing
// instruction that ends within the buffered bytes is taken whole, as the steps one by
// one would take it. False (nothing taken) for anything else.
inline bool TXmlStandardDocReader::takeMarkup(Scan& scan) {
  TXmlInputSource& source = scan.source;
  std::u16string& buffer = scan.buffer;
  int count = 0;
  const std::uint8_t* bytes = source.BytesAhead(count);
  const std::int32_t first = source.NextCodePoint();
  if (!bytes || first < 0x20 || first >= 0x80 || first == u'>') return false;
  buffer += static_cast<char16_t>(first);
  TColumnCount counted;
  int close = -1;
  int kind = kMarkup;
  if (first == u'?') {
    kind = kPI;
    close = ScanMarkup<false>(bytes, count, 0, 1, "\0?", buffer, counted);
  } else if (first == u'!') {
    if (count >= 2 && bytes[0] == '-' && bytes[1] == '-') {
      kind = kComment;
      close = ScanMarkup<false>(bytes, count, 0, 4, "--", buffer, counted);
    } else if (count >= 7 && std::memcmp(bytes, "[CDATA[", 7) == 0) {
      kind = kCData;
      close = ScanMarkup<false>(bytes, count, 0, 9, "]]", buffer, counted);
    }
  } else {
    close = ScanMarkup<true>(bytes, count, first == u'"' ? 1 : first == u'\'' ? 2 : 0, 0, nullptr, buffer, counted);
  }
  if (close < 0) {
    buffer.pop_back();
    return false;
  }
  buffer += u'>';
  source.SkipAhead(close + 1, counted);
  source.Next();
  switch (kind) {
    case kPI: closePI(scan); break;
    case kComment: closeComment(scan); break;
    case kCData: closeCData(scan); break;
    default: closeTag(scan); break;
  }
  return true;
}

inline void TXmlStandardDocReader::stepBetween(Scan& scan, std::int32_t c) {
  scan.locator.UpdateStartPosition();
  if (c == u'<') {
    AppendCodePoint(scan.buffer, c);
    scan.state = kMarkup;
    takeMarkup(scan);
  } else if (c == u'&') {
    scan.state = kAfterAmp;
  } else {
    AppendCodePoint(scan.buffer, c);
    scan.brackets = c == u']' ? 1 : 0;
    scan.state = kText;
  }
}

inline void TXmlStandardDocReader::stepText(Scan& scan, std::int32_t c) {
  if (c == u'&') {
    scan.state = kAfterAmp;
  } else if (c == u'<') {
    flushText(scan);
    scan.state = kMarkup;
    scan.locator.UpdateStartPosition();
    scan.buffer += u'<';
    if (scan.go) takeMarkup(scan);
  } else {
    if (c == u'>' && scan.brackets >= 2) {
      scan.go = Report(ET_INVALID_CHARACTER, &scan.locator, u"]]>");
      if (!scan.go) return;
    }
    scan.brackets = c == u']' ? scan.brackets + 1 : 0;
    AppendCodePoint(scan.buffer, c);
  }
}

inline void TXmlStandardDocReader::stepAfterAmp(Scan& scan, std::int32_t c) {
  scan.brackets = 0;
  if (c == u'#') {
    scan.state = kAfterHash;
    return;
  }
  flushText(scan);
  if (!scan.go) return;
  AppendCodePoint(scan.buffer, c);
  scan.locator.UpdateStartPosition();
  scan.state = kEntityName;
}

inline void TXmlStandardDocReader::stepEntityName(Scan& scan, std::int32_t c) {
  if (c == u';') scan.close(WriteEntityRef(&scan.locator, scan.buffer));
  else AppendCodePoint(scan.buffer, c);
}

inline void TXmlStandardDocReader::stepAfterHash(Scan& scan, std::int32_t c) {
  if (c == u'x') {
    scan.state = kHexRef;
  } else {
    AppendCodePoint(scan.digits, c);
    scan.state = kDecimalRef;
  }
}

// A decimal or hexadecimal character reference, up to its ";".
inline void TXmlStandardDocReader::stepCharRef(Scan& scan, std::int32_t c) {
  if (c != u';') {
    AppendCodePoint(scan.digits, c);
    return;
  }
  const bool hex = scan.state == kHexRef;
  std::uint32_t value = 0;
  if (!parsing::CharRefDigitsValue(scan.digits, hex, value)) {
    // The reference is no number: the parse fails whatever the answer.
    Report(ET_INVALID_CHARACTER, &scan.locator, scan.buffer + u"&#" + (hex ? u"x" : u"") + scan.digits + u";");
    scan.go = false;
    return;
  }
  if (IsXmlChar(value))
    AppendCodePoint(scan.buffer, static_cast<std::int32_t>(value));
  else
    scan.go = Report(ET_INVALID_CHARREF, &scan.locator, scan.digits);
  scan.digits.clear();
  scan.state = kText;
}

inline void TXmlStandardDocReader::stepMarkup(Scan& scan, std::int32_t c) {
  std::u16string& buffer = scan.buffer;
  AppendCodePoint(buffer, c);
  if (buffer.size() == 2 && buffer[1] == u'?') {
    scan.state = kPI;
  } else if (buffer.size() == 4 && buffer == u"<!--") {
    scan.state = kComment;
  } else if (buffer.size() == 9 && buffer == u"<![CDATA[") {
    scan.state = kCData;
  } else if (buffer.size() == 9 && buffer == u"<!DOCTYPE") {
    scan.state = kDoctype;
    scan.single = scan.dbl = scan.inSubset = scan.subsetOpened = false;
    scan.construct = Scan::Construct::none;
    subsetStart_ = {};
  } else if (c == u'\'' && !scan.dbl) {
    scan.single = !scan.single;
  } else if (c == u'"' && !scan.single) {
    scan.dbl = !scan.dbl;
  } else if (c == u'>' && !scan.single && !scan.dbl) {
    closeTag(scan);
  }
}

inline void TXmlStandardDocReader::stepPI(Scan& scan, std::int32_t c) {
  AppendCodePoint(scan.buffer, c);
  // "<?>" has no end of its own: the "?" belongs to the opening.
  if (c == u'>' && scan.buffer.size() >= 4 && scan.buffer[scan.buffer.size() - 2] == u'?') closePI(scan);
}

inline void TXmlStandardDocReader::stepComment(Scan& scan, std::int32_t c) {
  AppendCodePoint(scan.buffer, c);
  if (c == u'>' && scan.buffer.size() > 6 && scan.buffer.ends_with(u"-->")) closeComment(scan);
}

inline void TXmlStandardDocReader::stepCData(Scan& scan, std::int32_t c) {
  AppendCodePoint(scan.buffer, c);
  if (c == u'>' && scan.buffer.size() >= 12 && scan.buffer.ends_with(u"]]>")) closeCData(scan);
}

// The document type declaration is kept whole, its internal subset included: only its
// quotes, processing instructions and comments can hide the ">" that ends it.
inline void TXmlStandardDocReader::stepDoctype(Scan& scan, std::int32_t c) {
  std::u16string& buffer = scan.buffer;
  AppendCodePoint(buffer, c);
  if (scan.construct == Scan::Construct::pi) {
    if (c == u'>' && buffer.size() >= scan.constructStart + 2 && buffer[buffer.size() - 2] == u'?')
      scan.construct = Scan::Construct::none;
  } else if (scan.construct == Scan::Construct::comment) {
    if (c == u'>' && buffer.size() >= scan.constructStart + 3 && buffer.ends_with(u"-->"))
      scan.construct = Scan::Construct::none;
  } else if (scan.single) {
    if (c == u'\'') scan.single = false;
  } else if (scan.dbl) {
    if (c == u'"') scan.dbl = false;
  } else if (c == u'\'') {
    scan.single = true;
  } else if (c == u'"') {
    scan.dbl = true;
  } else if (!scan.inSubset) {
    if (c == u'[') {
      // The subset is read as a text of its own once the document is built: it is placed
      // after this "[" (the first outside the literals of the external identifier).
      if (!scan.subsetOpened) subsetStart_ = {scan.source.GetLineNumber(), scan.source.GetColumnNumber()};
      scan.subsetOpened = scan.inSubset = true;
    } else if (c == u'>') {
      scan.close(WriteDoctype(&scan.locator, buffer));
    }
  } else if (c == u']') {
    scan.inSubset = false;
  } else if (c == u'[' && buffer.ends_with(u"<![")) {
    // Its "]]>" would end the subset early and leave "]>" to stand outside the root.
    scan.go = Report(ET_UNKNOWN_DECL_TYPE, &scan.locator, kConditionalSectionInInternalSubset);
  } else if (c == u'?' && buffer.ends_with(u"<?")) {
    scan.construct = Scan::Construct::pi;
    scan.constructStart = buffer.size();
  } else if (c == u'-' && buffer.ends_with(u"<!--")) {
    scan.construct = Scan::Construct::comment;
    scan.constructStart = buffer.size();
  }
}

// The characters ahead that change nothing but the text go in one loop.
inline void TXmlStandardDocReader::takeRun(Scan& scan) {
  TXmlInputSource& source = scan.source;
  switch (scan.state) {
    case kText:
      if (source.AppendTextRun(scan.buffer, [](char16_t u) { return kTextPlain[u]; }) > 0) scan.brackets = 0;
      break;
    case kMarkup:
      // Past "<!" each character counts until the construct is known.
      if (scan.buffer.size() < 2 || scan.buffer[1] == u'!') break;
      source.AppendTextRun(scan.buffer, [&scan](char16_t u) {
        if (u == u'>') return scan.single || scan.dbl;
        if (u == u'\'' && !scan.dbl) scan.single = !scan.single;
        else if (u == u'"' && !scan.single) scan.dbl = !scan.dbl;
        return kSectionPlain[u];
      });
      break;
    case kPI:
    case kComment:
    case kCData: source.AppendTextRun(scan.buffer, [](char16_t u) { return kSectionPlain[u]; }); break;
    case kEntityName: source.AppendTextRun(scan.buffer, [](char16_t u) { return kReferencePlain[u]; }); break;
    case kDecimalRef:
    case kHexRef: source.AppendTextRun(scan.digits, [](char16_t u) { return kReferencePlain[u]; }); break;
    default: break;
  }
}

// The end of the source: text still open is written, anything else open is reported.
inline void TXmlStandardDocReader::finish(Scan& scan) {
  if (scan.state == kText) {
    flushText(scan);
  } else if (scan.state != kBetween || !scan.buffer.empty()) {
    std::u16string pending = scan.buffer;
    if (scan.state == kAfterAmp) pending += u"&";
    if (scan.state == kAfterHash || scan.state == kDecimalRef || scan.state == kHexRef)
      pending += u"&#" + std::u16string(scan.state == kHexRef ? u"x" : u"") + scan.digits;
    scan.go = Report(ET_INVALID_CHARACTER, &scan.locator, pending);
  }
}

bool TXmlStandardDocReader::Tokenize(TXmlInputSource& source) {
  Scan scan(source);
  try {
    source.Next();
    while (!source.Eof() && scan.go) {
      const std::int32_t c = source.CurrentCodePoint();
      if (!parsing::IsChar(c)) {
        std::u16string bad;
        AppendCodePoint(bad, c);
        if (c == 0 && source.SixteenBitWithoutMark()) bad += kSixteenBitWithoutMark;
        scan.go = Report(ET_INVALID_CHARACTER, &scan.locator, bad);
        if (!scan.go) break;
      }
      switch (scan.state) {
        case kBetween: stepBetween(scan, c); break;
        case kText: stepText(scan, c); break;
        case kAfterAmp: stepAfterAmp(scan, c); break;
        case kEntityName: stepEntityName(scan, c); break;
        case kAfterHash: stepAfterHash(scan, c); break;
        case kDecimalRef:
        case kHexRef: stepCharRef(scan, c); break;
        case kMarkup: stepMarkup(scan, c); break;
        case kPI: stepPI(scan, c); break;
        case kComment: stepComment(scan, c); break;
        case kCData: stepCData(scan, c); break;
        case kDoctype: stepDoctype(scan, c); break;
      }
      if (!scan.go) break;
      takeRun(scan);
      source.Next();
    }
  } catch (const EConvertError& e) {
    // Undecodable bytes: the file cannot be read on, whatever the answer.
    TdomLocator at = scan.locator.AtDecodingFault();
    Report(ET_INVALID_CHARACTER, &at, e.Message());
    ClearPrefixStack();
    return false;
  }
  if (scan.go) finish(scan);
  ClearPrefixStack();
  return scan.go;
}

bool TXmlStandardDocReader::WriteProcessingInstruction(TdomLocator* locator, std::u16string_view content) {
  if (!NextHandler()) return true;
  std::u16string target, data;
  XmlSplitFirstWord(content, target, data);
  return NextHandler()->ProcessingInstruction(this, locator, target, data);
}

bool TXmlStandardDocReader::WriteComment(TdomLocator* locator, const std::u16string& content) {
  return !NextHandler() || NextHandler()->Comment(this, locator, content);
}

bool TXmlStandardDocReader::WriteCDATA(TdomLocator* locator, const std::u16string& content) {
  return !NextHandler() || NextHandler()->CDATA(this, locator, content);
}

bool TXmlStandardDocReader::WritePCDATA(TdomLocator* locator, const std::u16string& content) {
  return !NextHandler() || NextHandler()->PCDATA(this, locator, content);
}

bool TXmlStandardDocReader::WriteStartDocument(TdomLocator* locator, const std::u16string& version,
                                               const std::u16string& encoding, TdomStandalone standalone) {
  ClearPrefixStack();
  return !NextHandler() || NextHandler()->StartDocument(this, locator, version, encoding, standalone);
}

bool TXmlStandardDocReader::WriteStartDocumentFragment(TdomLocator* locator, const std::u16string& version,
                                                       const std::u16string& encoding, TdomStandalone standalone) {
  ClearPrefixStack();
  return !NextHandler() || NextHandler()->StartDocumentFragment(this, locator, version, encoding, standalone);
}

bool TXmlStandardDocReader::Split(TdomLocator* locator, std::u16string_view tagText) {
  return PrefixMapping || SuppressXmlns ? SplitTagNS(locator, tagText, attributes_, tagName_)
                                        : SplitTag(locator, tagText, attributes_, tagName_);
}

bool TXmlStandardDocReader::WriteStartTag(TdomLocator* locator, std::u16string_view tagText) {
  if (!NextHandler()) return true;
  if (!Split(locator, tagText)) return false;
  return NextHandler()->StartElement(this, locator, tagName_, attributes_);
}

bool TXmlStandardDocReader::SplitTag(TdomLocator* locator, std::u16string_view text, TUtilsNameValueList& attributes,
                                     std::u16string& name) {
  attributes.Clear();
  seenNames_.Clear();
  std::size_t i = 0;
  while (i < text.size() && !parsing::IsWhiteSpace(text[i])) ++i;
  name.assign(text.substr(0, i));
  i = SkipWhite(text, i);
  while (i < text.size()) {
    std::size_t start = i;
    while (i < text.size() && !parsing::IsWhiteSpace(text[i]) && text[i] != u'=') ++i;
    std::u16string_view attrName = text.substr(start, i - start);
    i = SkipWhite(text, i);
    if (i >= text.size() || text[i] != u'=') return Report(ET_MISSING_EQUALITY_SIGN, locator, attrName);
    i = SkipWhite(text, i + 1);
    if (i >= text.size() || (text[i] != u'"' && text[i] != u'\''))
      return Report(ET_MISSING_QUOTATION_MARK, locator, attrName);
    char16_t quote = text[i];
    std::size_t close = text.find(quote, i + 1);
    if (close == std::u16string_view::npos) return Report(ET_MISSING_QUOTATION_MARK, locator, attrName);
    if (!seenNames_.Insert(attrName)) return Report(ET_DOUBLE_ATTRIBUTE_NAME, locator, attrName);
    attributes.Add(attrName, text.substr(i + 1, close - i - 1));
    i = close + 1;
    if (i < text.size() && !parsing::IsWhiteSpace(text[i])) return Report(ET_MISSING_WHITE_SPACE, locator, attrName);
    i = SkipWhite(text, i);
  }
  attributes.SetNamesDistinct();
  return true;
}

bool TXmlStandardDocReader::SplitTagNS(TdomLocator* locator, std::u16string_view text, TUtilsNameValueList& attributes,
                                       std::u16string& name) {
  if (PrefixMapping) prefixStack_.emplace_back();
  auto isDeclaration = [](const std::u16string& attrName) {
    return attrName == u"xmlns" || (attrName.size() > 6 && attrName.starts_with(u"xmlns:"));
  };
  // Split in place; the list is built again only for a tag that declares a namespace.
  if (!SplitTag(locator, text, attributes, name)) return false;
  bool declares = false;
  for (int k = 0; k < attributes.Count() && !declares; ++k) declares = isDeclaration(attributes.Name(k));
  if (!declares) return true;
  TUtilsNameValueList all;
  all.Assign(attributes);
  attributes.Clear();
  for (int k = 0; k < all.Count(); ++k) {
    const std::u16string& attrName = all.Name(k);
    if (isDeclaration(attrName)) {
      std::u16string prefix = attrName.size() > 6 ? attrName.substr(6) : std::u16string();
      if (PrefixMapping) {
        prefixStack_.back().push_back(prefix);
        if (!WriteStartPrefixMapping(locator, prefix, all.Value(k))) return false;
      }
      if (SuppressXmlns) continue;
    }
    attributes.Add(attrName, all.Value(k));
  }
  return true;
}

bool TXmlStandardDocReader::WriteStartPrefixMapping(TdomLocator* locator, const std::u16string& prefix,
                                                    const std::u16string& uri) {
  return !NextHandler() || NextHandler()->StartPrefixMapping(this, locator, prefix, uri);
}

bool TXmlStandardDocReader::WriteEndDocument(TdomLocator* locator) {
  return !NextHandler() || NextHandler()->EndDocument(this, locator);
}

bool TXmlStandardDocReader::WriteEndDocumentFragment(TdomLocator* locator) {
  return !NextHandler() || NextHandler()->EndDocumentFragment(this, locator);
}

bool TXmlStandardDocReader::WriteEndTag(TdomLocator* locator, const std::u16string& name) {
  if (!NextHandler()) return true;
  if (!NextHandler()->EndElement(this, locator, name)) return false;
  return WriteEndPrefixMappings(locator);
}

bool TXmlStandardDocReader::WriteEndPrefixMappings(TdomLocator* locator) {
  if (!PrefixMapping || prefixStack_.empty()) return true;
  std::vector<std::u16string> prefixes = std::move(prefixStack_.back());
  prefixStack_.pop_back();
  for (auto p = prefixes.rbegin(); p != prefixes.rend(); ++p)
    if (NextHandler() && !NextHandler()->EndPrefixMapping(this, locator, *p)) return false;
  return true;
}

bool TXmlStandardDocReader::WriteEmptyElementTag(TdomLocator* locator, std::u16string_view tagText) {
  if (!NextHandler()) return true;
  if (!WriteStartTag(locator, tagText)) return false;
  return WriteEndTag(locator, tagName_);
}

bool TXmlStandardDocReader::WriteEntityRef(TdomLocator* locator, const std::u16string& name) {
  return !NextHandler() || NextHandler()->EntityRef(this, locator, name);
}

bool TXmlStandardDocReader::WriteDoctype(TdomLocator* locator, std::u16string_view text) {
  auto fail = [&]() { return Report(ET_INVALID_DOCTYPE, locator, text); };
  constexpr std::u16string_view keyword = u"<!DOCTYPE";
  if (!text.starts_with(keyword) || !text.ends_with(u">") || text.size() < keyword.size() + 2 ||
      !parsing::IsWhiteSpace(text[keyword.size()]))
    return fail();
  std::u16string_view rest = text.substr(keyword.size(), text.size() - keyword.size() - 1);
  // The subset begins at the first "[" outside the literals of the external identifier.
  std::size_t open = std::u16string_view::npos;
  char16_t quote = 0;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (quote) {
      if (rest[i] == quote) quote = 0;
    } else if (rest[i] == u'"' || rest[i] == u'\'') {
      quote = rest[i];
    } else if (rest[i] == u'[') {
      open = i;
      break;
    }
  }
  std::u16string subset;
  if (open != std::u16string_view::npos) {
    bool error = false;
    XmlAnalyseInternalSubset(rest.substr(open), subset, error);
    if (error) return fail();
    rest = rest.substr(0, open);
  }
  std::u16string name, tail;
  XmlSplitFirstWord(TrimWhiteSpace(rest), name, tail);
  if (!IsXmlName(name)) return fail();
  std::u16string publicId, systemId;
  tail = TrimWhiteSpace(tail);
  if (!tail.empty()) {
    if (tail.front() == u'"' || tail.front() == u'\'') return fail();
    std::u16string value, notation;
    bool error = false;
    XmlAnalyseEntityDef(tail, value, systemId, publicId, notation, error);
    if (error || !value.empty() || !notation.empty()) return fail();
  }
  return !NextHandler() || NextHandler()->Doctype(this, locator, name, publicId, systemId, subset);
}

void TXmlStandardDocReader::Reset() {
  if (NextHandler()) NextHandler()->Reset();
}

bool TXmlStandardDocReader::ParseDocument(TXmlInputSource& source) {
  TdomLocator* locator = &source.Locator();
  if (!WriteStartDocument(locator, source.XmlVersion(), source.XmlEncoding(), source.XmlStandalone())) return false;
  if (!Tokenize(source)) return false;
  return WriteEndDocument(locator);
}

bool TXmlStandardDocReader::ParseDocumentFragment(TXmlInputSource& source) {
  TdomLocator* locator = &source.Locator();
  if (!WriteStartDocumentFragment(locator, source.XmlVersion(), source.XmlEncoding(), source.XmlStandalone()))
    return false;
  if (!Tokenize(source)) return false;
  return WriteEndDocumentFragment(locator);
}

}  // namespace xml
