#include "xml/parser/XmlStandardDtdReader.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "xml/XmlLimits.h"
#include "xml/dom/DomExceptions.h"
#include "xml/parser/XmlStandardHandler.h"
#include "xml/text/CharRules.h"
#include "xml/text/DomLocator.h"
#include "xml/text/WideStringStream.h"
#include "xml/text/WideText.h"

namespace xml {

namespace {

bool IsNameStartChar(std::int32_t c) { return c >= 0 && (IsXmlLetter(c) || c == '_' || c == ':'); }

// A small cursor over a declaration's text.
struct Cursor {
  const std::u16string& text;
  std::size_t at;
  bool end() const { return at >= text.size(); }
  bool skipSpace() {
    std::size_t start = at;
    while (!end() && IsXmlWhiteSpace(text[at])) ++at;
    return at > start;
  }
  std::u16string word() {
    std::size_t start = at;
    while (!end() && !IsXmlWhiteSpace(text[at])) ++at;
    return text.substr(start, at - start);
  }
  bool keyword(std::u16string_view word) {
    if (text.compare(at, word.size(), word) != 0) return false;
    at += word.size();
    return true;
  }
  // A quoted literal; false when there is none or it does not close.
  bool literal(std::u16string& value) {
    if (end() || (text[at] != u'"' && text[at] != u'\'')) return false;
    std::size_t close = text.find(text[at], at + 1);
    if (close == std::u16string::npos) return false;
    value = text.substr(at + 1, close - at - 1);
    at = close + 1;
    return true;
  }
  // The rest must be white space only.
  bool done() {
    skipSpace();
    return end();
  }
};

// An external identifier: SYSTEM literal, or PUBLIC literal and (unless optional) literal.
bool ExternalId(Cursor& c, std::u16string& publicId, std::u16string& systemId, bool systemOptional) {
  if (c.keyword(u"SYSTEM")) return c.skipSpace() && c.literal(systemId);
  if (!c.keyword(u"PUBLIC") || !c.skipSpace() || !c.literal(publicId)) return false;
  std::size_t before = c.at;
  if (c.skipSpace() && c.literal(systemId)) return true;
  c.at = before;
  return systemOptional;
}

// The start of the declaration keyword, with the white space it requires after it.
bool Opens(Cursor& c, std::u16string_view keyword) {
  return c.text.size() > keyword.size() + 1 && c.text.back() == u'>' && c.keyword(keyword) && c.skipSpace();
}

const std::u16string_view kKeywords[] = {u"<!ENTITY", u"<!ELEMENT", u"<!ATTLIST", u"<!NOTATION", u"<!--", u"<?"};

}  // namespace

// A conditional section as the nesting count of a section's inside finds it, in units of
// that text. The count is the one a section is taken whole by: "<![" opens and "]]>" closes
// a level wherever they stand, but in comments. After its "[", a nested section whose
// keyword holds no "<" or "]" is counted alike from its own "<![" and from the section
// around it, so the count of the whole inside gives every such section's end at once.
struct TXmlStandardDtdReader::SectionExtent {
  std::size_t start = 0;        // its "<!["
  std::size_t bracket = 0;      // the "[" after its keyword
  std::size_t insideStart = 0;  // its inside, white space trimmed
  std::size_t insideEnd = 0;
  std::size_t end = 0;  // after its "]]>"
  int level = 0;        // the inside it lies in counts 1
  // The deepest level a keyword inside it, not inside an IGNORE section, stands at (0:
  // none): its own run would refuse one past the limit.
  int deepest = 0;
  // Its keyword holds no "<" or "]": the count from its own "<![" reads it as this one does.
  bool keywordRead = false, plainKeyword = false, ignore = false, closed = false;
};

namespace {

bool IsPlainKeyword(std::u16string_view keyword) {
  return keyword.find_first_of(u"<]") == std::u16string_view::npos;
}

// The sections counted in a section's inside, in order of their start. None where the
// text would read otherwise than unit by unit (a carriage return becomes a line end).
template <class Extent>
std::vector<Extent> FindSections(std::u16string_view text) {
  std::vector<Extent> found;
  if (text.find(u'\r') != std::u16string_view::npos) return found;
  std::vector<std::size_t> open;  // indexes into found
  std::size_t keywordAt = std::u16string_view::npos;
  bool comment = false;
  auto endsWith = [&](std::size_t i, std::u16string_view tail) {
    return i + 1 >= tail.size() && text.substr(i + 1 - tail.size(), tail.size()) == tail;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (comment) {
      if (endsWith(i, u"-->")) comment = false;
      continue;
    }
    if (text[i] == u'[' && keywordAt != std::u16string_view::npos) {
      if (!open.empty()) {
        Extent& section = found[open.back()];
        std::u16string_view keyword = text.substr(keywordAt, i - keywordAt);
        section.keywordRead = true;
        section.plainKeyword = keywordAt == section.start + 3 && IsPlainKeyword(keyword);
        section.ignore = TrimWhiteSpace(keyword) == u"IGNORE";
        section.bracket = i;
        section.insideStart = i + 1;
      }
      keywordAt = std::u16string_view::npos;
    }
    if (endsWith(i, u"<!--")) {
      comment = true;
    } else if (endsWith(i, u"<![")) {
      Extent section;
      section.start = i - 2;
      section.level = static_cast<int>(open.size()) + 2;
      open.push_back(found.size());
      found.push_back(section);
      keywordAt = i + 1;
    } else if (endsWith(i, u"]]>")) {
      keywordAt = std::u16string_view::npos;
      // The inside itself never closes here: its count stopped at its own end.
      if (open.empty()) break;
      Extent& section = found[open.back()];
      open.pop_back();
      section.closed = true;
      section.end = i + 1;
      std::size_t from = section.keywordRead ? section.insideStart : section.end - 3, to = i - 2;
      while (from < to && IsXmlWhiteSpace(text[from])) ++from;
      while (to > from && IsXmlWhiteSpace(text[to - 1])) --to;
      section.insideStart = from;
      section.insideEnd = to;
      // A keyword is weighed against the limit where it is read, but in an IGNORE section.
      if (!open.empty() && !section.ignore) {
        Extent& around = found[open.back()];
        around.deepest = std::max({around.deepest, section.keywordRead ? section.level : 0, section.deepest});
      }
    }
  }
  return found;
}

}  // namespace

// The text one run of tokenize reads, shared by the sections it reads in place.
struct TXmlStandardDtdReader::Run {
  Run(TXmlInputSource& source, const std::u16string* text) : source(source), text(text) {}
  TXmlInputSource& source;
  const std::u16string* text;  // what source reads, when it is known
  // Units of the text read so far: the offset after the current character.
  std::size_t at = 0;
  std::vector<SectionExtent> sections;
  // The section to read in place once its "<![" has been read.
  const SectionExtent* entering = nullptr;
  void step() {
    source.Next();
    if (!source.Eof()) at += source.CurrentCodePoint() > 0xFFFF ? 2 : 1;
  }
  void skipTo(std::size_t offset) {
    while (at < offset && !source.Eof()) step();
  }
};

// What one run of tokenize, or one section it reads in place, reads through.
struct TXmlStandardDtdReader::Scan {
  Scan(Run& run, bool external, bool resolveReferences)
      : run(run), source(run.source), locator(&run.source, run.source.TabWidth()), external(external),
        resolveReferences(resolveReferences) {}
  Run& run;
  TXmlInputSource& source;
  TdomInputSourceLocator locator;
  const bool external, resolveReferences;
  std::u16string buffer;
  // The kind of declaration in buffer.
  enum class State { between, markup, processingInstruction, comment, entity, element, attList, notation,
                     conditional };
  State state = State::between;
  char16_t quote = 0;
  int sectionLevel = 0;
  bool sectionOpen = false, sectionComment = false;
  // Inside an open section: where the keyword of the nested section being opened starts
  // in buffer, the level of the outermost IGNORE section (0: none), and whether the
  // section was refused for its depth.
  std::size_t keywordAt = std::u16string::npos;
  int ignoredFrom = 0;
  bool sectionRefused = false;
  std::size_t sectionStart = 0;  // where its "<![" stands in the run's text

  // The declaration read so far is done with: back between declarations.
  void close() {
    buffer.clear();
    state = State::between;
  }
  // What is left at the end of the text; false when it is reported and the report says stop.
  bool finish(TXmlStandardDtdReader& reader) {
    if (state == State::between || IsXmlS(buffer)) return true;
    return reader.report(ET_UNKNOWN_DECL_TYPE, buffer, &locator);
  }
};

bool TXmlStandardDtdReader::report(TdomErrorType type, const std::u16string& code, TdomLocator* locator) {
  return SendErrorNotification(type, locator, code);
}

void TXmlStandardDtdReader::Reset() {
  if (NextHandler()) NextHandler()->Reset();
}

bool TXmlStandardDtdReader::ParseExternalSubset(TXmlInputSource& source) {
  expanding_.clear();
  expansion_ = TEntityExpansionBudget(source.TextSize());
  sectionDepth_ = 0;
  TdomInputSourceLocator locator(&source, source.TabWidth());
  std::u16string pubId = source.PublicId(), version = source.XmlVersion(), encoding = source.XmlEncoding();
  bool go = NextHandler() ? NextHandler()->StartExtDtd(this, &locator, pubId, version, encoding) : true;
  if (go) go = TokenizeExtSubset(source);
  if (go && NextHandler()) go = NextHandler()->EndExtDtd(this, &locator);
  return go;
}

bool TXmlStandardDtdReader::ParseInternalSubset(TXmlInputSource& source, bool resolveReferences) {
  expanding_.clear();
  parameterEntityFiles_.clear();
  expansion_ = TEntityExpansionBudget(source.TextSize());
  sectionDepth_ = 0;
  TdomInputSourceLocator locator(&source, source.TabWidth());
  bool go = NextHandler() ? NextHandler()->StartIntDtd(this, &locator) : true;
  if (go) go = TokenizeIntSubset(source, resolveReferences);
  if (go && NextHandler()) go = NextHandler()->EndIntDtd(this, &locator);
  return go;
}

bool TXmlStandardDtdReader::TokenizeExtSubset(TXmlInputSource& source) { return tokenize(source, true, true); }

bool TXmlStandardDtdReader::TokenizeIntSubset(TXmlInputSource& source, bool resolveReferences) {
  return tokenize(source, false, resolveReferences);
}

bool TXmlStandardDtdReader::admitExpansion(TdomLocator* locator, const std::u16string& name, std::size_t units) {
  std::u16string reference = u"%" + name + u";";
  std::u16string detail;
  if (std::find(expanding_.begin(), expanding_.end(), name) != expanding_.end()) {
    detail = reference;
  } else if (static_cast<int>(expanding_.size()) + 1 > kMaxEntityDepth) {
    detail = reference + u" nests deeper than " + IntToWide(kMaxEntityDepth) + u" levels";
  } else if (!expansion_.admit(static_cast<std::int64_t>(units))) {
    // No recursion: the expansion is larger than the subset can account for.
    report(ET_UNRESOLVABLE_PARAMETER_ENTITY_REFERENCE, expansion_.refusal(reference), locator);
    return false;
  } else {
    return true;
  }
  report(ET_RECURSIVE_REFERENCE, detail, locator);
  return false;
}

bool TXmlStandardDtdReader::resolve(TdomLocator* locator, const std::u16string& name, std::u16string& text,
                                    bool& found) {
  TdomErrorType errorType = ET_UNRESOLVABLE_PARAMETER_ENTITY_REFERENCE;
  text.clear();
  found = false;
  if (NextHandler()) NextHandler()->ResolveParameterEntity(name, text, errorType);
  // After a reference that does not resolve, the report decides whether to go on.
  if (errorType != ET_NONE) return report(errorType, u"%" + name + u";", locator);
  found = true;
  return true;
}

bool TXmlStandardDtdReader::readReference(Scan& scan, std::u16string& text, bool& literal, std::u16string& name) {
  TXmlInputSource& source = scan.source;
  name.clear();
  literal = true;
  text = u"%";
  if (!IsNameStartChar(source.NextCodePoint())) return true;
  while (source.NextCodePoint() >= 0 && IsXmlNameChar(static_cast<std::uint32_t>(source.NextCodePoint()))) {
    scan.run.step();
    AppendCodePoint(name, source.CurrentCodePoint());
  }
  if (source.NextCodePoint() != ';') {
    text += name;
    return true;
  }
  scan.run.step();
  literal = false;
  bool found = false;
  if (!resolve(&scan.locator, name, text, found)) return false;
  if (!found) text.clear();
  return admitExpansion(&scan.locator, name, text.size());
}

bool TXmlStandardDtdReader::tokenizeText(TdomLocator* locator, const std::u16string& text, TXmlInputSource& source,
                                         bool external, bool resolveReferences, TdomErrorType declarationError,
                                         const std::u16string& systemId, const TTextStart& start) {
  std::u16string marked = text;
  if (marked.empty() || marked.front() != 0xFEFF) marked.insert(marked.begin(), 0xFEFF);
  TUtilsWideStringStream stream(marked);
  TXmlInputSource inner(&stream, 4096, source.TabWidth(), source.PublicId(), systemId);
  inner.PlaceAt(start);
  if (declarationError == ET_INVALID_CONDITIONAL_SECTION) {
    if (inner.HasMalformedDecl() || inner.DeclType() != DT_UNSPECIFIED)
      return report(ET_INVALID_CONDITIONAL_SECTION, text.substr(0, 40), locator) && false;
  } else {
    TdomDeclarationType type = inner.DeclType();
    if (inner.HasMalformedDecl() ||
        (type != DT_TEXT_DECLARATION && type != DT_XML_OR_TEXT_DECLARATION && type != DT_UNSPECIFIED))
      return report(ET_INVALID_TEXT_DECL, u"", locator) && false;
    if (inner.InvalidEncoding()) return report(ET_ENCODING_NOT_SUPPORTED, u"", locator) && false;
  }
  // A section's inside is read from its first unit: its nested sections are found in it.
  bool inPlace = declarationError == ET_INVALID_CONDITIONAL_SECTION && marked.size() == text.size() + 1;
  return tokenize(inner, external, resolveReferences, inPlace ? &text : nullptr);
}

bool TXmlStandardDtdReader::betweenReference(Scan& scan) {
  TXmlInputSource& source = scan.source;
  TdomLocator* locator = &scan.locator;
  std::u16string name;
  while (source.NextCodePoint() >= 0 && IsXmlNameChar(static_cast<std::uint32_t>(source.NextCodePoint()))) {
    scan.run.step();
    AppendCodePoint(name, source.CurrentCodePoint());
  }
  if (name.empty() || !IsNameStartChar(name.front()) || source.NextCodePoint() != ';')
    return report(ET_INVALID_CHARACTER, u"%" + name, locator);
  scan.run.step();
  if (!scan.external && !scan.resolveReferences) return WriteParameterEntityRef(locator, name);
  std::u16string text;
  bool found = false;
  if (!resolve(locator, name, text, found)) return false;
  if (!found || text.empty()) return true;
  if (!admitExpansion(locator, name, text.size())) return false;
  // Its declarations count as if written here. The text of an external entity is placed in
  // its own file; a literal's, which has none, where the reference stands.
  auto file = parameterEntityFiles_.find(name);
  const bool ownFile = file != parameterEntityFiles_.end() && !file->second.empty();
  expanding_.push_back(name);
  bool go = tokenizeText(locator, text, source, scan.external, scan.resolveReferences, ET_INVALID_TEXT_DECL,
                         ownFile ? file->second : source.SystemId(),
                         ownFile ? TTextStart{} : TextAtReference(locator->startLineNumber(), locator->startColumnNumber()));
  expanding_.pop_back();
  return go;
}

bool TXmlStandardDtdReader::tokenize(TXmlInputSource& source, bool external, bool resolveReferences,
                                     const std::u16string* inside) {
  Run run(source, inside);
  if (inside) run.sections = FindSections<SectionExtent>(*inside);
  // The sections read in place, innermost last; each ends where its inside ends.
  struct Nested {
    std::unique_ptr<Scan> scan;
    const SectionExtent* section;
  };
  std::vector<Nested> nested;
  Scan base(run, external, resolveReferences);
  Scan* scan = &base;
  // Each section read in place counts as one level, as a nested run would.
  struct Depth {
    int& depth;
    std::vector<Nested>& nested;
    ~Depth() { depth -= static_cast<int>(nested.size()); }
  } depth{sectionDepth_, nested};
  bool go = true;
  try {
    while (go) {
      while (!nested.empty() && run.at >= nested.back().section->insideEnd) {
        go = scan->finish(*this);
        run.skipTo(nested.back().section->end);
        nested.pop_back();
        --sectionDepth_;
        scan = nested.empty() ? &base : nested.back().scan.get();
        if (!go) break;
      }
      if (!go) break;
      run.step();
      if (source.Eof()) break;
      const std::int32_t c = source.CurrentCodePoint();
      if (!IsXmlChar(static_cast<std::uint32_t>(c))) {
        std::u16string shown;
        AppendCodePoint(shown, c);
        go = report(ET_INVALID_CHARACTER, shown, &scan->locator);
        continue;
      }
      switch (scan->state) {
        case Scan::State::between: go = scanBetween(*scan, c); break;
        case Scan::State::markup: go = scanMarkup(*scan, c); break;
        case Scan::State::processingInstruction: go = scanProcessingInstruction(*scan, c); break;
        case Scan::State::comment: go = scanComment(*scan, c); break;
        case Scan::State::conditional: go = scanConditional(*scan, c); break;
        default: go = scanDeclaration(*scan, c); break;
      }
      if (run.entering) {
        const SectionExtent* section = run.entering;
        run.entering = nullptr;
        run.skipTo(section->insideStart);
        nested.push_back({std::make_unique<Scan>(run, external, resolveReferences), section});
        ++sectionDepth_;
        scan = nested.back().scan.get();
      }
    }
  } catch (const EConvertError& e) {
    // A decoding fault names itself and stops the parse.
    TdomLocator at = scan->locator.AtDecodingFault();
    report(ET_INVALID_CHARACTER, e.Message(), &at);
    return false;
  }
  // Sections still open at the end of the text end with it, as a nested run would.
  while (go && !nested.empty()) {
    go = scan->finish(*this);
    nested.pop_back();
    --sectionDepth_;
    scan = nested.empty() ? &base : nested.back().scan.get();
  }
  if (go) go = scan->finish(*this);
  return go;
}

const TXmlStandardDtdReader::SectionExtent* TXmlStandardDtdReader::sectionReadInPlace(const Scan& scan) const {
  const std::vector<SectionExtent>& sections = scan.run.sections;
  auto found = std::lower_bound(sections.begin(), sections.end(), scan.sectionStart,
                                [](const SectionExtent& s, std::size_t offset) { return s.start < offset; });
  if (found == sections.end() || found->start != scan.sectionStart) return nullptr;
  const SectionExtent& section = *found;
  // Its "[" is the one the count took, and its keyword, references replaced, is INCLUDE.
  if (!section.closed || !section.keywordRead || !section.plainKeyword || section.bracket + 1 != scan.run.at ||
      TrimWhiteSpace(std::u16string_view(scan.buffer).substr(3, scan.buffer.size() - 4)) != u"INCLUDE")
    return nullptr;
  if (sectionDepth_ >= kMaxNestingDepth || sectionDepth_ + section.deepest - section.level >= kMaxNestingDepth)
    return nullptr;
  // An inside that opens with a byte-order mark or an XML declaration (as its input source
  // would take it) is read as a text of its own, whose source takes or refuses them.
  const std::u16string_view inside =
      std::u16string_view(*scan.run.text).substr(section.insideStart, section.insideEnd - section.insideStart);
  if (!inside.empty() && inside.front() == 0xFEFF) return nullptr;
  if (inside.starts_with(u"<?xml") && (inside.size() == 5 || !IsXmlNameChar(inside[5]))) return nullptr;
  return &section;
}

bool TXmlStandardDtdReader::scanBetween(Scan& scan, std::int32_t c) {
  if (c == '<') {
    scan.locator.UpdateStartPosition();
    scan.buffer = u"<";
    scan.state = Scan::State::markup;
    return true;
  }
  if (c == '%') {
    scan.locator.UpdateStartPosition();
    return betweenReference(scan);
  }
  if (IsXmlWhiteSpace(static_cast<std::uint32_t>(c))) return true;
  std::u16string shown;
  AppendCodePoint(shown, c);
  return report(ET_INVALID_CHARACTER, shown, &scan.locator);
}

bool TXmlStandardDtdReader::scanMarkup(Scan& scan, std::int32_t c) {
  std::u16string& buffer = scan.buffer;
  AppendCodePoint(buffer, c);
  if (buffer == u"<?") scan.state = Scan::State::processingInstruction;
  else if (buffer == u"<!--") scan.state = Scan::State::comment;
  else if (buffer == u"<!ENTITY") scan.state = Scan::State::entity;
  else if (buffer == u"<!ELEMENT") scan.state = Scan::State::element;
  else if (buffer == u"<!ATTLIST") scan.state = Scan::State::attList;
  else if (buffer == u"<!NOTATION") scan.state = Scan::State::notation;
  else if (scan.external && buffer == u"<![") {
    scan.state = Scan::State::conditional;
    scan.sectionStart = scan.run.at - 3;
    scan.sectionLevel = 0;
    scan.sectionOpen = scan.sectionComment = scan.sectionRefused = false;
    scan.keywordAt = std::u16string::npos;
    scan.ignoredFrom = 0;
  } else if (buffer == u"<![") {
    bool go = report(ET_UNKNOWN_DECL_TYPE, std::u16string(kConditionalSectionInInternalSubset), &scan.locator);
    scan.close();
    return go;
  } else {
    bool prefix = std::any_of(std::begin(kKeywords), std::end(kKeywords), [&](std::u16string_view k) {
      return k.substr(0, std::min(k.size(), buffer.size())) == buffer;
    });
    if (scan.external && buffer == u"<!") prefix = true;
    if (!prefix) {
      bool go = report(ET_UNKNOWN_DECL_TYPE, buffer, &scan.locator);
      scan.close();
      return go;
    }
  }
  return true;
}

bool TXmlStandardDtdReader::scanProcessingInstruction(Scan& scan, std::int32_t c) {
  std::u16string& buffer = scan.buffer;
  AppendCodePoint(buffer, c);
  // "<?" itself closes nothing: "<?>" is no processing instruction.
  if (buffer.size() < 4 || !buffer.ends_with(u"?>")) return true;
  bool go = WriteDtdProcessingInstruction(&scan.locator, buffer.substr(2, buffer.size() - 4));
  scan.close();
  return go;
}

bool TXmlStandardDtdReader::scanComment(Scan& scan, std::int32_t c) {
  std::u16string& buffer = scan.buffer;
  AppendCodePoint(buffer, c);
  if (buffer.size() < 7 || !buffer.ends_with(u"-->")) return true;
  bool go = WriteDtdComment(&scan.locator, buffer.substr(4, buffer.size() - 7));
  scan.close();
  return go;
}

bool TXmlStandardDtdReader::scanDeclaration(Scan& scan, std::int32_t c) {
  std::u16string& buffer = scan.buffer;
  if (c == '%' && scan.external && (scan.quote == 0 || scan.state == Scan::State::entity)) {
    std::u16string text, name;
    bool literal = true;
    if (!readReference(scan, text, literal, name)) return false;
    buffer += literal || scan.quote != 0 ? text : u" " + text + u" ";
    return true;
  }
  AppendCodePoint(buffer, c);
  bool quoting = scan.state == Scan::State::entity || scan.state == Scan::State::notation || scan.state == Scan::State::attList;
  if (quoting && (c == '"' || c == '\'')) {
    if (scan.quote == 0) scan.quote = static_cast<char16_t>(c);
    else if (scan.quote == c) scan.quote = 0;
    return true;
  }
  if (c != '>' || scan.quote != 0) return true;
  bool go;
  switch (scan.state) {
    case Scan::State::entity: go = WriteEntityDeclaration(&scan.locator, buffer, scan.source); break;
    case Scan::State::element: go = WriteElementDeclaration(&scan.locator, buffer); break;
    case Scan::State::attList: go = WriteAttListDeclaration(&scan.locator, buffer); break;
    default: go = WriteNotationDeclaration(&scan.locator, buffer); break;
  }
  scan.close();
  return go;
}

bool TXmlStandardDtdReader::scanConditional(Scan& scan, std::int32_t c) {
  std::u16string& buffer = scan.buffer;
  // The section's own keyword, once its "[" is read: what is ignored nests freely.
  auto open = [&] {
    scan.sectionOpen = true;
    scan.sectionLevel = 1;
    std::size_t bracket = buffer.find(u'[', 3);
    if (TrimWhiteSpace(std::u16string_view(buffer).substr(3, bracket - 3)) == u"IGNORE") scan.ignoredFrom = 1;
  };
  if (c == '%' && scan.external && !scan.sectionOpen) {
    std::u16string text, name;
    bool literal = true;
    if (!readReference(scan, text, literal, name)) return false;
    buffer += text;
    if (text.find(u'[') != std::u16string::npos) open();
    return true;
  }
  AppendCodePoint(buffer, c);
  if (!scan.sectionOpen) {
    if (c == '[' && buffer.size() > 3) {
      // Once its keyword is read, a section of a text read in place is read in the same pass.
      if (const SectionExtent* section = scan.run.sections.empty() ? nullptr : sectionReadInPlace(scan)) {
        scan.close();
        scan.run.entering = section;
        return true;
      }
      open();
    }
    return true;
  }
  if (scan.sectionComment) {
    if (buffer.ends_with(u"-->")) scan.sectionComment = false;
    return true;
  }
  bool go = true;
  if (c == '[' && scan.keywordAt != std::u16string::npos) {
    go = nestedSectionKeyword(scan);
    scan.keywordAt = std::u16string::npos;
  }
  if (buffer.ends_with(u"<!--")) {
    scan.sectionComment = true;
  } else if (buffer.ends_with(u"<![")) {
    ++scan.sectionLevel;
    scan.keywordAt = buffer.size();
  } else if (buffer.ends_with(u"]]>")) {
    scan.keywordAt = std::u16string::npos;
    if (--scan.sectionLevel < scan.ignoredFrom) scan.ignoredFrom = 0;
    if (scan.sectionLevel == 0) {
      if (!scan.sectionRefused) go = WriteConditionalSection(&scan.locator, buffer, scan.source);
      scan.close();
    }
  }
  return go;
}

bool TXmlStandardDtdReader::nestedSectionKeyword(Scan& scan) {
  std::u16string_view buffer = scan.buffer;
  std::u16string keyword = TrimWhiteSpace(buffer.substr(scan.keywordAt, buffer.size() - 1 - scan.keywordAt));
  if (scan.ignoredFrom || scan.sectionRefused) return true;
  if (keyword == u"IGNORE") {
    scan.ignoredFrom = scan.sectionLevel;
    return true;
  }
  // Each level is read by a run of its own: one past the limit is refused as soon as its
  // keyword is read, before any level copies what it holds.
  if (sectionDepth_ + scan.sectionLevel - 1 < kMaxNestingDepth) return true;
  scan.sectionRefused = true;
  return report(ET_INVALID_CONDITIONAL_SECTION, std::u16string(buffer.substr(scan.keywordAt - 3, 40)), &scan.locator);
}

bool TXmlStandardDtdReader::WriteParameterEntityRef(TdomLocator* locator, const std::u16string& name) {
  return NextHandler() ? NextHandler()->ParameterEntityRef(this, locator, name) : true;
}

bool TXmlStandardDtdReader::WriteDtdComment(TdomLocator* locator, const std::u16string& content) {
  return NextHandler() ? NextHandler()->DtdComment(this, locator, content) : true;
}

bool TXmlStandardDtdReader::WriteDtdProcessingInstruction(TdomLocator* locator, const std::u16string& content) {
  std::size_t split = 0;
  while (split < content.size() && !IsXmlWhiteSpace(content[split])) ++split;
  std::u16string target = content.substr(0, split);
  std::u16string data = TrimWhiteSpaceLeft(content.substr(split));
  if (!IsXmlPITarget(target)) return report(ET_INVALID_PROCESSING_INSTRUCTION, content, locator);
  return NextHandler() ? NextHandler()->DtdProcessingInstruction(this, locator, target, data) : true;
}

bool TXmlStandardDtdReader::WriteEntityDeclaration(TdomLocator* locator, const std::u16string& text,
                                                   const TXmlInputSource& source) {
  Cursor c{text, 0};
  auto fail = [&] { return report(ET_INVALID_ENTITY_DECL, text, locator); };
  if (text.size() < 14 || !Opens(c, u"<!ENTITY")) return fail();
  const std::u16string body = text.substr(0, text.size() - 1);
  Cursor b{body, c.at};
  bool parameter = false;
  if (!b.end() && body[b.at] == u'%') {
    ++b.at;
    if (!b.skipSpace()) return fail();
    parameter = true;
  }
  std::u16string name = b.word();
  if (name.empty() || !b.skipSpace()) return fail();
  std::u16string value, publicId, systemId, notation;
  literalStart_ = {};
  if (!b.end() && (body[b.at] == u'"' || body[b.at] == u'\'')) {
    // The literal's text is read past its quotation mark, where it stands.
    literalStart_ = TextStartPast({locator->startLineNumber(), locator->startColumnNumber() - 1},
                                  std::u16string_view(text).substr(0, b.at + 1), source.TabWidth());
    if (!b.literal(value) || !b.done()) return fail();
  } else {
    if (!ExternalId(b, publicId, systemId, false)) return fail();
    std::size_t before = b.at;
    if (b.skipSpace() && b.keyword(u"NDATA")) {
      if (parameter || !b.skipSpace()) return fail();
      notation = b.word();
      if (notation.empty()) return fail();
    } else {
      b.at = before;
    }
    if (!b.done()) return fail();
  }
  if (parameter) parameterEntityFiles_.emplace(name, systemId);
  if (!NextHandler()) return true;
  return parameter ? NextHandler()->ParameterEntityDeclaration(this, locator, name, value, publicId, systemId)
                   : NextHandler()->EntityDeclaration(this, locator, name, value, publicId, systemId, notation);
}

bool TXmlStandardDtdReader::WriteElementDeclaration(TdomLocator* locator, const std::u16string& text) {
  Cursor c{text, 0};
  if (!Opens(c, u"<!ELEMENT")) return report(ET_INVALID_ELEMENT_DECL, text, locator);
  const std::u16string body = text.substr(0, text.size() - 1);
  Cursor b{body, c.at};
  std::u16string name = b.word();
  if (name.empty() || !b.skipSpace() || b.end()) return report(ET_INVALID_ELEMENT_DECL, text, locator);
  std::u16string spec = TrimWhiteSpace(body.substr(b.at));
  return NextHandler() ? NextHandler()->ElementTypeDeclaration(this, locator, name, spec) : true;
}

bool TXmlStandardDtdReader::WriteAttListDeclaration(TdomLocator* locator, const std::u16string& text) {
  Cursor c{text, 0};
  if (!Opens(c, u"<!ATTLIST")) return report(ET_INVALID_ATTRIBUTE_DECL, text, locator);
  const std::u16string body = text.substr(0, text.size() - 1);
  Cursor b{body, c.at};
  std::u16string element = b.word();
  if (element.empty()) return report(ET_INVALID_ATTRIBUTE_DECL, text, locator);
  TXmlCustomHandler* handler = NextHandler();
  if (handler && !handler->StartAttListDeclaration(this, locator, element)) return false;
  while (!b.done()) {
    // The rest cannot be split: after a report that says go on, the list opened above still
    // closes, so that the declarations after it are not taken to stand inside it.
    auto fail = [&] {
      if (!report(ET_INVALID_ATTRIBUTE_DECL, body.substr(b.at), locator)) return false;
      return handler ? handler->EndAttListDeclaration(this, locator) : true;
    };
    std::size_t start = b.at;
    while (!b.end() && !IsXmlWhiteSpace(body[b.at]) && body[b.at] != u'(') ++b.at;
    std::u16string name = body.substr(start, b.at - start);
    if (name.empty() || !b.skipSpace()) return fail();
    std::u16string type, bracket, keyword, value;
    if (body[b.at] != u'(') {
      start = b.at;
      while (!b.end() && !IsXmlWhiteSpace(body[b.at]) && body[b.at] != u'(') ++b.at;
      type = body.substr(start, b.at - start);
      if (type == u"NOTATION") b.skipSpace();
    }
    if (!b.end() && body[b.at] == u'(') {
      std::size_t close = body.find(u')', b.at);
      if (close == std::u16string::npos) return fail();
      bracket = body.substr(b.at, close - b.at + 1);
      b.at = close + 1;
    }
    if (!b.skipSpace() || b.end()) return fail();
    if (body[b.at] == u'#') {
      keyword = b.word();
      if (keyword == u"#FIXED") {
        if (!b.skipSpace() || !b.literal(value)) return fail();
      } else if (keyword != u"#REQUIRED" && keyword != u"#IMPLIED") {
        return fail();
      }
    } else if (!b.literal(value)) {
      return fail();
    }
    if (!b.end() && !IsXmlWhiteSpace(body[b.at])) return fail();
    if (handler && !handler->AttributeDefinition(this, locator, name, type, bracket, keyword, value)) return false;
  }
  return handler ? handler->EndAttListDeclaration(this, locator) : true;
}

bool TXmlStandardDtdReader::WriteNotationDeclaration(TdomLocator* locator, const std::u16string& text) {
  Cursor c{text, 0};
  auto fail = [&] { return report(ET_INVALID_NOTATION_DECL, text, locator); };
  if (!Opens(c, u"<!NOTATION")) return fail();
  const std::u16string body = text.substr(0, text.size() - 1);
  Cursor b{body, c.at};
  std::u16string name = b.word();
  std::u16string publicId, systemId;
  if (name.empty() || !b.skipSpace() || !ExternalId(b, publicId, systemId, true) || !b.done()) return fail();
  return NextHandler() ? NextHandler()->NotationDeclaration(this, locator, name, publicId, systemId) : true;
}

bool TXmlStandardDtdReader::WriteConditionalSection(TdomLocator* locator, const std::u16string& text,
                                                    TXmlInputSource& source) {
  auto fail = [&] { return report(ET_INVALID_CONDITIONAL_SECTION, text.substr(0, 40), locator); };
  std::size_t open = text.find(u'[', 3);
  if (text.rfind(u"<![", 0) != 0 || !text.ends_with(u"]]>") || open == std::u16string::npos ||
      open + 3 > text.size())
    return fail();
  std::u16string keyword = TrimWhiteSpace(text.substr(3, open - 3));
  if (keyword.size() > 2 && keyword.front() == u'%' && keyword.back() == u';') {
    std::u16string name = keyword.substr(1, keyword.size() - 2), replacement;
    bool found = false;
    if (!resolve(locator, name, replacement, found)) return false;
    keyword = TrimWhiteSpace(replacement);
  }
  if (keyword == u"IGNORE") return true;
  if (keyword != u"INCLUDE") return fail();
  // Each nested section is read by a nested run: their depth is bounded.
  if (sectionDepth_ >= kMaxNestingDepth) return fail();
  std::u16string inside = TrimWhiteSpace(text.substr(open + 1, text.size() - open - 4));
  if (inside.empty()) return true;
  // The inside is placed where it stands in the file: past the "<![" at the locator's start
  // and the white space before it.
  const TTextStart start = TextStartPast({locator->startLineNumber(), locator->startColumnNumber() - 1},
                                         std::u16string_view(text).substr(0, text.find(inside, open + 1)),
                                         source.TabWidth());
  ++sectionDepth_;
  bool go = tokenizeText(locator, inside, source, true, true, ET_INVALID_CONDITIONAL_SECTION, source.SystemId(), start);
  --sectionDepth_;
  return go;
}

}  // namespace xml
