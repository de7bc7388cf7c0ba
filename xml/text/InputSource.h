#pragma once
// A decoding cursor over a byte source: turns bytes into code points by an encoding
// scheme, keeps one code point of look-ahead, normalises line ends and counts lines and
// columns. The start and end of the text are marked by values outside Unicode, so every
// real character (U+009C and U+0098 included) reads as itself.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "xml/text/CharacterSets.h"
#include "xml/text/CustomReader.h"
#include "xml/text/TextStart.h"

namespace xml {

constexpr std::int32_t kNoPendingCodePoint = -1;
// The cursor stands before the first code point.
constexpr std::int32_t kStartOfText = -2;
// The cursor stands past the last code point.
constexpr std::int32_t kEndOfText = -3;

constexpr std::u16string_view kXmlWhiteSpaceChars = u" \r\n\t";

// What a caller counted in characters it looked at: the line ends, and the columns and
// tabs after the last of them (or in all, without one).
struct TColumnCount {
  int lineEnds = 0;
  int columns = 0;
  int tabs = 0;
};

// The ASCII characters a caller takes alike, so that a run of them moves in one step.
using TAsciiSet = std::array<bool, 128>;

class TUtilsInputSource : public TUtilsCustomReader {
 public:
  // A missing stream raises EStreamError "Stream not specified.". The cursor stands
  // before the text; the first Next brings the first code point under it.
  TUtilsInputSource(ByteSource* stream, TEncodingScheme scheme, int bufferSize, int initialLine);

  int GetColumnNumber() const { return tabCount_ * tabWidth_ + columnCount_; }
  int GetLineNumber() const { return lineNumber_; }
  // The whole text from the start offset to the end; the cursor stays where it is.
  std::u16string GetText();
  // The next code point decoded from the bytes, or kEndOfText. Faults raise EConvertError.
  std::int32_t ReadCodePoint();
  void SetEncoding(TEncodingScheme scheme);
  void SetTabWidth(int width) { tabWidth_ = width; }
  // Counts lines and columns as in the file the text stands in: its first line is start's
  // line, and on it the columns follow start's column.
  void PlaceAt(const TTextStart& start);
  int TabWidth() const { return tabWidth_; }
  // Next per unit of text; false at the first difference (what was read stays read).
  bool Match(std::u16string_view text);
  void Next() {
    // Plain ASCII in UTF-8 straight from the buffer: the common case of markup.
    if (encoding_ == etUTF8 && nextCodePoint_ >= 0 && pendingCodePoint_ == kNoPendingCodePoint &&
        currentCodePoint_ != kEndOfText) {
      int byte = PeekBufferedByte();
      if (byte >= 0 && byte < 0x80 && byte != 13) {
        SkipBufferedByte();
        Advance(byte);
        return;
      }
    }
    NextDecoded();
  }
  // Next as often as plain(look-ahead) holds for an ASCII look-ahead and Next would take
  // the byte after it straight from the buffer, appending each code point the cursor moves
  // onto to out: the same steps as one Next each, in one loop. plain is asked only about
  // characters the run then takes. Answers how many it took.
  template <class Plain>
  std::size_t AppendPlainRun(std::u16string& out, Plain&& plain) {
    return AppendRun<false>(out, plain);
  }
  // AppendPlainRun that also takes characters of two and three UTF-8 bytes (each a
  // character, as Next would decode it) one after another, so text with accents or signs
  // stays in the run. plain is asked about ASCII look-aheads only; any other character a
  // step can decode is plain.
  template <class Plain>
  std::size_t AppendTextRun(std::u16string& out, Plain&& plain) {
    return AppendRun<true>(out, plain);
  }
  // The buffered bytes after the look-ahead (count of them) when a caller may read them
  // in place: UTF-8 with nothing pending and a character as look-ahead; else nullptr.
  const std::uint8_t* BytesAhead(int& count) const {
    if (encoding_ != etUTF8 || pendingCodePoint_ != kNoPendingCodePoint || currentCodePoint_ == kEndOfText ||
        nextCodePoint_ < 0)
      return nullptr;
    count = BufferedCount();
    return BufferedBytes();
  }
  // Moves as Next would onto the look-ahead and the characters of the next length bytes
  // of BytesAhead but their last, which becomes the look-ahead. The caller has seen that
  // the bytes are whole characters of one to three bytes with no carriage return, and
  // counted the characters the cursor moves onto.
  void SkipAhead(int length, const TColumnCount& counted);
  // The character bytes begin with when it is a character of two or three bytes, no
  // surrogate, no noncharacter U+FFFE/U+FFFF and wholly among the count bytes: its length
  // in bytes, else 0 (Next decodes it then).
  static int DecodeMultiByteCharacter(const std::uint8_t* bytes, int count, std::int32_t& value);
  void Reset();
  // Next, then on while the current code point is one of characters.
  void SkipNext(std::u16string_view characters);
  bool Eof() const { return currentCodePoint_ == kEndOfText; }
  // Where the bytes that failed to decode stand when Next has just raised EConvertError:
  // the character after the look-ahead (after a line end read with them, if any).
  void GetFaultPosition(int& line, int& column) const;

  std::int32_t CurrentCodePoint() const { return currentCodePoint_; }
  std::int32_t NextCodePoint() const { return nextCodePoint_; }
  std::int32_t PreviousCodePoint() const { return previousCodePoint_; }
  TEncodingScheme Encoding() const { return encoding_; }
  bool NormalizeLineEnds() const { return normalizeLineEnds_; }
  void SetNormalizeLineEnds(bool value) { normalizeLineEnds_ = value; }
  std::int64_t StartOffset() const { return startOffset_; }
  // The characters of the whole text, as its bytes from the start offset give them.
  std::int64_t TextSize() const {
    const std::int64_t bytes = Stream()->Size() - startOffset_;
    return encoding_ == etUTF16LE || encoding_ == etUTF16BE || encoding_ == etISO10646UCS2 ? bytes / 2 : bytes;
  }

 protected:
  // Where the text begins (after a declaration, say); Reset returns there.
  void SetStart(std::int64_t offset, int lineNumber) {
    startOffset_ = offset;
    startLineNumber_ = lineNumber;
  }

 private:
  void NextDecoded();
  // The steps of the runs in one loop over the buffered bytes: the look-ahead is taken
  // when plain and the character after it decodes straight from the buffer (ASCII but
  // CR, or with anyWidth two and three bytes), which becomes the look-ahead. The text goes
  // out in chunks, the cursor's neighbours and counts are written back once.
  template <bool anyWidth, class Plain>
  std::size_t AppendRun(std::u16string& out, Plain& plain) {
    if (encoding_ != etUTF8 || pendingCodePoint_ != kNoPendingCodePoint || currentCodePoint_ == kEndOfText ||
        nextCodePoint_ < 0 || (!anyWidth && nextCodePoint_ >= 0x80))
      return 0;
    const std::uint8_t* bytes = BufferedBytes();
    const int count = BufferedCount();
    constexpr int kChunk = 256;
    char16_t chunk[kChunk];
    int position = 0;
    std::size_t taken = 0;
    std::int32_t ahead = nextCodePoint_;
    bool controls = false, stopped = false;
    while (!stopped && position < count) {
      // Each character takes a byte at least: a chunk holds what one pass takes.
      const int limit = count - position > kChunk ? position + kChunk : count;
      int filled = 0;
      while (position < limit) {
        std::int32_t following = bytes[position];
        int length = 1;
        if (following >= 0x80) {
          if (!anyWidth || (length = DecodeMultiByteCharacter(bytes + position, count - position, following)) == 0) {
            stopped = true;
            break;
          }
        } else if (following == 13) {
          stopped = true;
          break;
        }
        if (ahead < 0x80 ? !plain(static_cast<char16_t>(ahead))
                         : ahead > 0xFFFF || !(ahead < 0xD800 || (ahead >= 0xE000 && ahead < 0xFFFE))) {
          stopped = true;
          break;
        }
        controls |= ahead < 0x20;
        chunk[filled++] = static_cast<char16_t>(ahead);
        ahead = following;
        position += length;
      }
      out.append(chunk, static_cast<std::size_t>(filled));
      taken += static_cast<std::size_t>(filled);
    }
    if (taken == 0) return 0;
    const char16_t* run = out.data() + (out.size() - taken);
    if (!controls) {
      columnCount_ += static_cast<int>(taken);
    } else {
      for (std::size_t k = 0; k < taken; ++k) {
        if (run[k] == 9) {
          ++tabCount_;
        } else if (run[k] == 10) {
          ++lineNumber_;
          columnCount_ = 0;
          tabCount_ = 0;
        } else {
          ++columnCount_;
        }
      }
    }
    previousCodePoint_ = taken >= 2 ? run[taken - 2] : currentCodePoint_;
    currentCodePoint_ = run[taken - 1];
    nextCodePoint_ = ahead;
    SkipBufferedBytes(position);
    return taken;
  }
  // Moves the cursor onto the look-ahead, which following replaces, and counts it.
  void Advance(std::int32_t following) {
    previousCodePoint_ = currentCodePoint_;
    currentCodePoint_ = nextCodePoint_;
    nextCodePoint_ = following;
    if (currentCodePoint_ == 9) {
      ++tabCount_;
    } else if (currentCodePoint_ == 10) {
      ++lineNumber_;
      columnCount_ = 0;
      tabCount_ = 0;
    } else {
      ++columnCount_;
    }
  }
  std::int32_t ReadNormalized();
  [[noreturn]] void RaiseAt(const char16_t* scheme, std::int64_t position) const;
  std::int32_t ReadUtf8();
  std::int32_t ReadUtf16(bool littleEndian);
  std::int32_t ReadUcs2();
  // The next 16-bit unit; kEndOfText at the end, an odd trailing byte raises with name.
  std::int32_t ReadUnit(bool littleEndian, const char16_t* name);

  std::int32_t currentCodePoint_ = kStartOfText;
  TEncodingScheme encoding_ = etUnknown;
  int lineNumber_;
  std::int32_t nextCodePoint_ = kEndOfText;
  bool normalizeLineEnds_ = true;
  std::int32_t previousCodePoint_ = kStartOfText;
  std::int32_t pendingCodePoint_ = kNoPendingCodePoint;
  // A carriage return was read and the code point after it is being read.
  bool readingAfterLineEnd_ = false;
  int columnCount_ = 0;
  int tabCount_ = 0;
  int tabWidth_ = 4;
  SingleByteDecoder singleByteDecoder_;
  std::int64_t startOffset_;
  int startLineNumber_;
  // The column before the first character of the start's line.
  int startColumn_ = 0;
};

enum class TByteOrderMark : std::uint8_t { none = 0, utf16LE = 1, utf16BE = 2, utf8 = 3 };

// Recognises a byte-order mark at the start, skips it and takes its scheme.
class TUtilsAutoDetectInputSource : public TUtilsInputSource {
 public:
  TUtilsAutoDetectInputSource(ByteSource* stream, TEncodingScheme defaultScheme, int bufferSize, int initialLine);
  TByteOrderMark ByteOrderMark() const { return byteOrderMark_; }

 private:
  TUtilsAutoDetectInputSource(TByteOrderMark mark, ByteSource* stream, TEncodingScheme defaultScheme,
                              int bufferSize, int initialLine);
  TByteOrderMark byteOrderMark_;
};

}  // namespace xml
