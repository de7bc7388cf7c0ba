/*
 * Decodes a byte source into Unicode code points, turning CR and CR LF into LF when asked to and
 * keeping count of lines, columns and tabs. Characters pass from ReadCodePoint through
 * ReadNormalized into nextCodePoint_, one ahead of currentCodePoint_, so a decoding fault is
 * raised before the faulty character would become current. The start state saved at construction
 * lets Reset and GetText read the text again. The auto-detecting variant consumes a byte order
 * mark first and lets it choose the encoding.
 */
#include "xml/text/InputSource.h"

#include "xml/text/WideStr.h"
#include "xml/text/WideText.h"
#include "xml/text/XmlException.h"

namespace xml {

namespace {

// DetectByteOrderMark needs this check because it uses the stream before the reader's constructor,
// with its own check, has run.
ByteSource* Required(ByteSource* stream) {
  if (!stream) throw EStreamError(u"Stream not specified.");
  return stream;
}

}  // namespace

TUtilsInputSource::TUtilsInputSource(ByteSource* stream, TEncodingScheme scheme, int bufferSize, int initialLine)
    : TUtilsCustomReader(Required(stream), bufferSize), lineNumber_(initialLine) {
  SetEncoding(scheme);
  // Taken before the first ReadNormalized, which consumes bytes: Reset returns to this offset. A
  // fault in the first character is raised from this constructor.
  startOffset_ = GetPosition();
  startLineNumber_ = initialLine;
  nextCodePoint_ = ReadNormalized();
}

void TUtilsInputSource::SetEncoding(TEncodingScheme scheme) {
  encoding_ = scheme;
  // A null decoder is not rejected here; ReadCodePoint raises the error at the first byte it
  // reads.
  singleByteDecoder_ = GetDecoderOfScheme(scheme);
}

void TUtilsInputSource::RaiseAt(const char16_t* scheme, std::int64_t position) const {
  std::u16string name(scheme);
  const char16_t* what = name == u"ISO-10646-UCS-2" ? u" encoding at position " : u" sequence at position ";
  throw EConvertError(u"Invalid " + name + what + IntToWide(position));
}

std::int32_t TUtilsInputSource::ReadCodePoint() {
  switch (encoding_) {
    case etUTF8: return ReadUtf8();
    case etUTF16LE: return ReadUtf16(true);
    case etUTF16BE: return ReadUtf16(false);
    case etISO10646UCS2: return ReadUcs2();
    default: break;
  }
  int byte = ReadByte();
  if (byte < 0) return kEndOfText;
  if (!singleByteDecoder_) throw EConvertError(u"Encoding scheme not supported.");
  return singleByteDecoder_(static_cast<std::uint8_t>(byte));
}

std::int32_t TUtilsInputSource::ReadUtf8() {
  int lead = ReadByte();
  if (lead < 0) return kEndOfText;
  if (lead < 0x80) return lead;
  // Continuation bytes cannot lead; 5- and 6-byte forms (lead F8 and above) encode
  // nothing Unicode has.
  if ((lead & 0xC0) != 0xC0 || lead >= 0xF8) RaiseAt(u"UTF-8", GetPosition() - 1);
  // The lead byte gives the length: C3 starts two bytes, E2 three, F0 four.
  int count = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  std::uint32_t value = static_cast<std::uint32_t>(lead);
  for (int i = 1; i < count; ++i) {
    int byte = ReadByte();
    // At the end of the source the position is where the missing byte would be; a wrong byte has
    // been consumed already, hence the -1 below.
    if (byte < 0) RaiseAt(u"UTF-8", GetPosition());
    if ((byte & 0xC0) != 0x80) RaiseAt(u"UTF-8", GetPosition() - 1);
    value = value * 64 + static_cast<std::uint32_t>(byte & 0x3F);
  }
  static const std::uint32_t kMask[] = {0, 0, 0x7FF, 0xFFFF, 0x1FFFFF};
  static const std::uint32_t kShorterMax[] = {0, 0, 0x7F, 0x7FF, 0xFFFF};
  // The loop carried the lead's marker bits along; the mask drops them. E2 82 AC adds up to
  // 0xE20AC, and & 0xFFFF leaves 0x20AC.
  value &= kMask[count];
  // Rejects a value that a shorter form could hold: C0 80 gives 0, which fits one byte.
  if (value <= kShorterMax[count] || value > 0x10FFFF) RaiseAt(u"UTF-8", GetPosition() - 1);
  return static_cast<std::int32_t>(value);
}

std::int32_t TUtilsInputSource::ReadUnit(bool littleEndian, const char16_t* name) {
  int first = ReadByte();
  // The text may end between units, but not after the first byte of one.
  if (first < 0) return kEndOfText;
  int second = ReadByte();
  if (second < 0) RaiseAt(name, GetPosition());
  return littleEndian ? (second << 8 | first) : (first << 8 | second);
}

std::int32_t TUtilsInputSource::ReadUtf16(bool littleEndian) {
  const char16_t* name = littleEndian ? u"UTF-16LE" : u"UTF-16BE";
  std::int32_t high = ReadUnit(littleEndian, name);
  if (high == kEndOfText) return kEndOfText;
  if (high >= 0xDC00 && high <= 0xDFFF) RaiseAt(name, GetPosition() - 1);
  if (high < 0xD800 || high > 0xDBFF) return high;
  std::int32_t low = ReadUnit(littleEndian, name);
  if (low == kEndOfText) RaiseAt(name, GetPosition());
  if (low < 0xDC00 || low > 0xDFFF) RaiseAt(name, GetPosition() - 1);
  // 0xD7C0 is 0xD800 less 0x40, which adds the 0x10000 offset in the same step: D83D DE00 gives
  // 0x1F400 + 0x200 = 0x1F600.
  return ((high - 0xD7C0) << 10) + (low ^ 0xDC00);
}

std::int32_t TUtilsInputSource::ReadUcs2() {
  std::int32_t unit = ReadUnit(true, u"ISO-10646-UCS-2");
  if (unit >= 0xD800 && unit <= 0xDFFF) RaiseAt(u"ISO-10646-UCS-2", GetPosition() - 1);
  return unit;
}

// A CR needs the character after it: an LF is swallowed, anything else waits in pendingCodePoint_
// for the next call. CR CR LF thus gives two line ends, as the second CR comes back from pending
// and is tested again.
std::int32_t TUtilsInputSource::ReadNormalized() {
  std::int32_t c;
  if (pendingCodePoint_ != kNoPendingCodePoint) {
    c = pendingCodePoint_;
    pendingCodePoint_ = kNoPendingCodePoint;
  } else {
    c = ReadCodePoint();
  }
  if (c != 13 || !normalizeLineEnds_) return c;
  // If the next read throws, the flag stays set and tells GetFaultPosition that a line end lies
  // before the fault.
  readingAfterLineEnd_ = true;
  std::int32_t after = ReadCodePoint();
  readingAfterLineEnd_ = false;
  if (after != 10) pendingCodePoint_ = after;
  return 10;
}

void TUtilsInputSource::GetFaultPosition(int& line, int& column) const {
  line = lineNumber_;
  int columns = columnCount_, tabs = tabCount_;
  // The look-ahead is decoded already but not counted; the fault lies past it.
  auto count = [&](std::int32_t c) {
    if (c == 9) {
      ++tabs;
    } else if (c == 10) {
      ++line;
      columns = tabs = 0;
    } else {
      ++columns;
    }
  };
  if (nextCodePoint_ >= 0) count(nextCodePoint_);
  if (readingAfterLineEnd_) count(10);
  // The faulty character takes a column itself. With one tab of width 4, three columns and a
  // letter as look-ahead, the result is 4 + 5 = 9.
  count(0);
  column = tabs * tabWidth_ + columns;
}

void TUtilsInputSource::NextDecoded() {
  if (currentCodePoint_ == kEndOfText) return;
  // The last character moves to previousCodePoint_ without another read; further calls then change
  // nothing.
  if (nextCodePoint_ == kEndOfText) {
    previousCodePoint_ = currentCodePoint_;
    currentCodePoint_ = kEndOfText;
    return;
  }
  Advance(ReadNormalized());
}

// Consumes while comparing and does not back up: after a mismatch the differing character is
// current. An empty text matches without moving.
bool TUtilsInputSource::Match(std::u16string_view text) {
  for (char16_t unit : text) {
    Next();
    if (currentCodePoint_ != unit) return false;
  }
  return true;
}

// Returns the bytes used, or 0 with value untouched if they are not a complete two- or three-byte
// character. C3 A9 gives 0xE9 and 2. The caller must supply at least one byte.
int TUtilsInputSource::DecodeMultiByteCharacter(const std::uint8_t* bytes, int count, std::int32_t& value) {
  const std::uint32_t lead = bytes[0];
  if (lead >= 0xC2 && lead < 0xE0) {
    if (count < 2 || (bytes[1] & 0xC0) != 0x80) return 0;
    value = static_cast<std::int32_t>((lead & 0x1F) << 6 | (bytes[1] & 0x3Fu));
    return 2;
  }
  if (lead >= 0xE0 && lead < 0xF0) {
    if (count < 3 || (bytes[1] & 0xC0) != 0x80 || (bytes[2] & 0xC0) != 0x80) return 0;
    const std::uint32_t v = (lead & 0x0F) << 12 | (bytes[1] & 0x3Fu) << 6 | (bytes[2] & 0x3Fu);
    // Overlong forms, surrogates and the two noncharacters take the decoder's own path.
    if (v < 0x800 || (v >= 0xD800 && v < 0xE000) || v >= 0xFFFE) return 0;
    value = static_cast<std::int32_t>(v);
    return 3;
  }
  return 0;
}

namespace {

// The character of one to three UTF-8 bytes that ends at bytes[end - 1]; start becomes
// where it begins.
inline std::int32_t DecodeCharacterBefore(const std::uint8_t* bytes, int end, int& start) {
  start = end - 1;
  if (bytes[start] < 0x80) return bytes[start];
  while (start > 0 && (bytes[start] & 0xC0) == 0x80) --start;
  // No checks from here on, so the bytes must be well-formed. In 41 E2 82 AC with end 4, start
  // steps back from 3 to 1 and the result is 0x20AC.
  const std::uint32_t lead = bytes[start];
  if (lead < 0x80) return static_cast<std::int32_t>(lead);
  if (lead < 0xE0) return static_cast<std::int32_t>((lead & 0x1F) << 6 | (bytes[start + 1] & 0x3Fu));
  return static_cast<std::int32_t>((lead & 0x0F) << 12 | (bytes[start + 1] & 0x3Fu) << 6 | (bytes[start + 2] & 0x3Fu));
}

}  // namespace

// Takes length buffered bytes in one step. With b as look-ahead, skipping "cde" leaves c, d and e
// as previous, current and next. The last character becomes the look-ahead, which is not counted
// yet, so counted has to include the old look-ahead and leave out that last character.
void TUtilsInputSource::SkipAhead(int length, const TColumnCount& counted) {
  if (length <= 0) return;
  const std::uint8_t* bytes = BufferedBytes();
  int last = 0;
  const std::int32_t ahead = DecodeCharacterBefore(bytes, length, last);
  // After a line end the column and tab counts start afresh, so they replace the old ones.
  if (counted.lineEnds > 0) {
    lineNumber_ += counted.lineEnds;
    columnCount_ = counted.columns;
    tabCount_ = counted.tabs;
  } else {
    columnCount_ += counted.columns;
    tabCount_ += counted.tabs;
  }
  // One character skipped: the old look-ahead becomes current.
  if (last == 0) {
    previousCodePoint_ = currentCodePoint_;
    currentCodePoint_ = nextCodePoint_;
  } else {
    int start = 0;
    currentCodePoint_ = DecodeCharacterBefore(bytes, last, start);
    previousCodePoint_ = start == 0 ? nextCodePoint_ : DecodeCharacterBefore(bytes, start, start);
  }
  nextCodePoint_ = ahead;
  SkipBufferedBytes(length);
}

void TUtilsInputSource::SkipNext(std::u16string_view characters) {
  Next();
  // The range test guards the cast, which would turn 0x10020 into a blank.
  while (currentCodePoint_ >= 0 && currentCodePoint_ <= 0xFFFF &&
         characters.find(static_cast<char16_t>(currentCodePoint_)) != std::u16string_view::npos)
    Next();
}

void TUtilsInputSource::PlaceAt(const TTextStart& start) {
  // The first line of the text is the start's: on it (and only there) the columns move.
  if (lineNumber_ == 1) columnCount_ += start.column;
  if (startLineNumber_ == 1) startColumn_ += start.column;
  lineNumber_ += start.line - 1;
  startLineNumber_ += start.line - 1;
}

// The encoding stays as last set. The look-ahead is read last, once the buffer and the pending
// character of the old position are gone.
void TUtilsInputSource::Reset() {
  SetPosition(startOffset_);
  pendingCodePoint_ = kNoPendingCodePoint;
  readingAfterLineEnd_ = false;
  previousCodePoint_ = currentCodePoint_ = kStartOfText;
  lineNumber_ = startLineNumber_;
  columnCount_ = startColumn_;
  tabCount_ = 0;
  nextCodePoint_ = ReadNormalized();
}

std::u16string TUtilsInputSource::GetText() {
  const std::int32_t pending = pendingCodePoint_, previous = previousCodePoint_, current = currentCodePoint_,
                     next = nextCodePoint_;
  const int line = lineNumber_, columns = columnCount_, tabs = tabCount_;
  // This offset lies past the look-ahead and any pending character, so restore must put those back
  // from copies rather than read them again.
  const std::int64_t position = GetPosition();
  auto restore = [&] {
    SetPosition(position);
    pendingCodePoint_ = pending;
    previousCodePoint_ = previous;
    currentCodePoint_ = current;
    nextCodePoint_ = next;
    lineNumber_ = line;
    columnCount_ = columns;
    tabCount_ = tabs;
  };
  TUtilsCustomWideStr text;
  try {
    Reset();
    // Reset leaves the start marker current, so Next comes before the first character is added.
    for (Next(); !Eof(); Next()) text.AddUCS4Char(static_cast<std::uint32_t>(currentCodePoint_));
  } catch (...) {
    restore();
    throw;
  }
  restore();
  return text.GetValue();
}

namespace {

TByteOrderMark DetectByteOrderMark(ByteSource* stream) {
  Required(stream);
  std::int64_t start = stream->Position();
  std::uint8_t bytes[3] = {0, 0, 0};
  std::size_t n = stream->Read(bytes, 2);
  TByteOrderMark mark = TByteOrderMark::none;
  if (n == 2 && bytes[0] == 0xEF && bytes[1] == 0xBB) {
    if (stream->Read(bytes + 2, 1) == 1 && bytes[2] == 0xBF) mark = TByteOrderMark::utf8;
  } else if (n == 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
    mark = TByteOrderMark::utf16LE;
  } else if (n == 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) {
    mark = TByteOrderMark::utf16BE;
  }
  // Seeks from the saved start, so bytes read without finding a mark are given back.
  stream->Seek(start + (mark == TByteOrderMark::none ? 0 : mark == TByteOrderMark::utf8 ? 3 : 2));
  return mark;
}

TEncodingScheme SchemeOfMark(TByteOrderMark mark, TEncodingScheme defaultScheme) {
  switch (mark) {
    case TByteOrderMark::utf8: return etUTF8;
    case TByteOrderMark::utf16LE: return etUTF16LE;
    case TByteOrderMark::utf16BE: return etUTF16BE;
    default: return defaultScheme;
  }
}

}  // namespace

// Delegates so that detection runs before the base is built: the base needs the scheme at once and
// takes its start offset after the mark.
TUtilsAutoDetectInputSource::TUtilsAutoDetectInputSource(ByteSource* stream, TEncodingScheme defaultScheme,
                                                         int bufferSize, int initialLine)
    : TUtilsAutoDetectInputSource(DetectByteOrderMark(stream), stream, defaultScheme, bufferSize, initialLine) {}

TUtilsAutoDetectInputSource::TUtilsAutoDetectInputSource(TByteOrderMark mark, ByteSource* stream,
                                                         TEncodingScheme defaultScheme, int bufferSize,
                                                         int initialLine)
    : TUtilsInputSource(stream, SchemeOfMark(mark, defaultScheme), bufferSize, initialLine), byteOrderMark_(mark) {}

}  // namespace xml
