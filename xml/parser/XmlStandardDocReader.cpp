#include "xml/parser/XmlStandardDocReader.h"

#include <cstdint>

#include "xml/parser/ParserCharRules.h"
#include "xml/parser/XmlStandardHandler.h"
#include "xml/text/CharRules.h"
#include "xml/text/DomLocator.h"
#include "xml/text/WideText.h"
#include "xml/text/XmlException.h"

namespace xml {

namespace {

enum State {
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

// What is open inside the internal subset of a document type declaration.
enum class SubsetConstruct { none, pi, comment };

inline bool EndsWith(const std::u16string& text, std::u16string_view tail) {
  return text.size() >= tail.size() && std::u16string_view(text).substr(text.size() - tail.size()) == tail;
}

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

bool TXmlStandardDocReader::Tokenize(TXmlInputSource& source) {
  TdomInputSourceLocator& locator = source.Locator();
  std::u16string buffer, digits;
  bool single = false, dbl = false, inSubset = false;
  SubsetConstruct construct = SubsetConstruct::none;
  std::size_t constructStart = 0;
  // Literal "]" just before in text: "]]>" in content is not allowed.
  int brackets = 0;
  int state = kBetween;
  bool go = true;
  auto flush = [&]() {
    if (!buffer.empty()) {
      go = WritePCDATA(&locator, buffer);
      buffer.clear();
    }
  };
  try {
    source.Next();
    while (!source.Eof() && go) {
      const std::int32_t c = source.CurrentCodePoint();
      if (!parsing::IsChar(c)) {
        std::u16string bad;
        AppendCodePoint(bad, c);
        go = Report(ET_INVALID_CHARACTER, &locator, bad);
        if (!go) break;
      }
      switch (state) {
        case kBetween:
          locator.UpdateStartPosition();
          if (c == u'<') {
            AppendCodePoint(buffer, c);
            state = kMarkup;
          } else if (c == u'&') {
            state = kAfterAmp;
          } else {
            AppendCodePoint(buffer, c);
            brackets = c == u']' ? 1 : 0;
            state = kText;
          }
          break;
        case kText:
          if (c == u'&') {
            state = kAfterAmp;
          } else if (c == u'<') {
            flush();
            state = kMarkup;
            locator.UpdateStartPosition();
            buffer += u'<';
          } else {
            if (c == u'>' && brackets >= 2) {
              go = Report(ET_INVALID_CHARACTER, &locator, u"]]>");
              if (!go) break;
            }
            brackets = c == u']' ? brackets + 1 : 0;
            AppendCodePoint(buffer, c);
          }
          break;
        case kAfterAmp:
          brackets = 0;
          if (c == u'#') {
            state = kAfterHash;
          } else {
            flush();
            if (!go) break;
            AppendCodePoint(buffer, c);
            locator.UpdateStartPosition();
            state = kEntityName;
          }
          break;
        case kEntityName:
          if (c == u';') {
            go = WriteEntityRef(&locator, buffer);
            buffer.clear();
            state = kBetween;
          } else {
            AppendCodePoint(buffer, c);
          }
          break;
        case kAfterHash:
          if (c == u'x') {
            state = kHexRef;
          } else {
            AppendCodePoint(digits, c);
            state = kDecimalRef;
          }
          break;
        case kDecimalRef:
        case kHexRef:
          if (c != u';') {
            AppendCodePoint(digits, c);
            break;
          }
          {
            std::uint32_t value = 0;
            if (!parsing::CharRefDigitsValue(digits, state == kHexRef, value)) {
              // The reference is no number: the parse fails whatever the answer.
              Report(ET_INVALID_CHARACTER, &locator, buffer + u"&#" + (state == kHexRef ? u"x" : u"") + digits + u";");
              ClearPrefixStack();
              return false;
            }
            if (IsXmlChar(value))
              AppendCodePoint(buffer, static_cast<std::int32_t>(value));
            else
              go = Report(ET_INVALID_CHARREF, &locator, digits);
            digits.clear();
            state = kText;
          }
          break;
        case kMarkup:
          AppendCodePoint(buffer, c);
          if (buffer.size() == 2 && buffer[1] == u'?') {
            state = kPI;
          } else if (buffer.size() == 4 && buffer == u"<!--") {
            state = kComment;
          } else if (buffer.size() == 9 && buffer == u"<![CDATA[") {
            state = kCData;
          } else if (buffer.size() == 9 && buffer == u"<!DOCTYPE") {
            state = kDoctype;
            single = dbl = inSubset = false;
            construct = SubsetConstruct::none;
          } else if (c == u'\'' && !dbl) {
            single = !single;
          } else if (c == u'"' && !single) {
            dbl = !dbl;
          } else if (c == u'>' && !single && !dbl) {
            std::u16string_view text(buffer);
            if (text.size() >= 2 && text[1] == u'/') {
              std::u16string_view name = text.substr(2, text.size() - 3);
              while (!name.empty() && parsing::IsWhiteSpace(name.back())) name.remove_suffix(1);
              go = WriteEndTag(&locator, std::u16string(name));
            } else if (text.size() >= 3 && text[text.size() - 2] == u'/') {
              go = WriteEmptyElementTag(&locator, text.substr(1, text.size() - 3));
            } else {
              go = WriteStartTag(&locator, text.substr(1, text.size() - 2));
            }
            buffer.clear();
            state = kBetween;
          }
          break;
        case kPI:
          AppendCodePoint(buffer, c);
          // "<?>" has no end of its own: the "?" belongs to the opening.
          if (c == u'>' && buffer.size() >= 4 && buffer[buffer.size() - 2] == u'?') {
            go = WriteProcessingInstruction(&locator, std::u16string_view(buffer).substr(2, buffer.size() - 4));
            buffer.clear();
            state = kBetween;
          }
          break;
        case kComment:
          AppendCodePoint(buffer, c);
          if (c == u'>' && buffer.size() > 6 && EndsWith(buffer, u"-->")) {
            go = WriteComment(&locator, buffer.substr(4, buffer.size() - 7));
            buffer.clear();
            state = kBetween;
          }
          break;
        case kCData:
          AppendCodePoint(buffer, c);
          if (c == u'>' && buffer.size() >= 12 && EndsWith(buffer, u"]]>")) {
            go = WriteCDATA(&locator, buffer.substr(9, buffer.size() - 12));
            buffer.clear();
            state = kBetween;
          }
          break;
        case kDoctype:
          AppendCodePoint(buffer, c);
          if (construct == SubsetConstruct::pi) {
            if (c == u'>' && buffer.size() >= constructStart + 2 && buffer[buffer.size() - 2] == u'?')
              construct = SubsetConstruct::none;
          } else if (construct == SubsetConstruct::comment) {
            if (c == u'>' && buffer.size() >= constructStart + 3 && EndsWith(buffer, u"-->"))
              construct = SubsetConstruct::none;
          } else if (single) {
            if (c == u'\'') single = false;
          } else if (dbl) {
            if (c == u'"') dbl = false;
          } else if (c == u'\'') {
            single = true;
          } else if (c == u'"') {
            dbl = true;
          } else if (!inSubset) {
            if (c == u'[') {
              inSubset = true;
            } else if (c == u'>') {
              go = WriteDoctype(&locator, buffer);
              buffer.clear();
              state = kBetween;
            }
          } else if (c == u']') {
            inSubset = false;
          } else if (c == u'?' && EndsWith(buffer, u"<?")) {
            construct = SubsetConstruct::pi;
            constructStart = buffer.size();
          } else if (c == u'-' && EndsWith(buffer, u"<!--")) {
            construct = SubsetConstruct::comment;
            constructStart = buffer.size();
          }
          break;
      }
      if (!go) break;
      // The characters ahead that change nothing but the text go in one loop.
      switch (state) {
        case kText:
          if (source.AppendTextRun(buffer, [](char16_t u) { return kTextPlain[u]; }) > 0) brackets = 0;
          break;
        case kMarkup:
          // Past "<!" each character counts until the construct is known.
          if (buffer.size() < 2 || buffer[1] == u'!') break;
          source.AppendTextRun(buffer, [&](char16_t u) {
            if (u == u'>') return single || dbl;
            if (u == u'\'' && !dbl) single = !single;
            else if (u == u'"' && !single) dbl = !dbl;
            return kSectionPlain[u];
          });
          break;
        case kPI:
        case kComment:
        case kCData: source.AppendTextRun(buffer, [](char16_t u) { return kSectionPlain[u]; }); break;
        case kEntityName: source.AppendTextRun(buffer, [](char16_t u) { return kReferencePlain[u]; }); break;
        case kDecimalRef:
        case kHexRef: source.AppendTextRun(digits, [](char16_t u) { return kReferencePlain[u]; }); break;
        default: break;
      }
      source.Next();
    }
  } catch (const EConvertError& e) {
    // Undecodable bytes: the file cannot be read on, whatever the answer.
    Report(ET_INVALID_CHARACTER, &locator, e.Message());
    ClearPrefixStack();
    return false;
  }
  if (go) {
    if (state == kText) {
      flush();
    } else if (state != kBetween || !buffer.empty()) {
      std::u16string pending = buffer;
      if (state == kAfterAmp) pending += u"&";
      if (state == kAfterHash || state == kDecimalRef || state == kHexRef)
        pending += u"&#" + std::u16string(state == kHexRef ? u"x" : u"") + digits;
      go = Report(ET_INVALID_CHARACTER, &locator, pending);
    }
  }
  ClearPrefixStack();
  return go;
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
